#pragma once

#include "kit/QtDialog.h"

#include "core/SettingsTable.h"

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QtLumora;
class SettingSlider;

// The screen saver's settings: a live copy of the animation, the
// manual-close option, the choices of the picture (a row for each of the
// settings table's rows the dialog offers), a link to a recommended tune, and
// the About dialog. Every control changes the application's setting at once,
// and the animation shows a choice as soon as it is made; the settings are
// saved when the dialog is destroyed, however it was closed.
class QtDialogSetting : public QtDialog
{
    Q_OBJECT

public:
    explicit QtDialogSetting(QWidget *parent);
    ~QtDialogSetting() override;

    // The live animation at the top of the dialog.
    QtLumora *animation() const;

private:
    void addPictureChoices(QFormLayout *pLayout);
    SettingSlider *createSlider(const Setting &setting);
    QComboBox *createChoiceBox(const Setting &setting);
    QDialogButtonBox *createButtons();
    // Sets the application's setting, and shows the picture with it.
    void choose(SettingKey key, const QVariant &value);
    void showStoredChoices();

    QtLumora *m_pAnimation;
};

#pragma once

#include "kit/QtDialog.h"

class QDialogButtonBox;
class QtLumora;

// The screen saver's settings: a live copy of the animation, the
// manual-close option, a link to a recommended tune, and the About dialog.
// The option changes the application's flag at once; the flag is saved when
// the dialog is destroyed.
class QtDialogSetting : public QtDialog
{
    Q_OBJECT

public:
    explicit QtDialogSetting(QWidget *parent);
    ~QtDialogSetting() override;

    // The live animation at the top of the dialog.
    QtLumora *animation() const;

private:
    QDialogButtonBox *createButtons();

    QtLumora *m_pAnimation;
};

#include "dialogs/QtDialogSetting.h"

#include "animation/QtLumora.h"
#include "core/QtApplication.h"
#include "core/SettingsTable.h"
#include "dialogs/Links.h"
#include "dialogs/QtDialogAbout.h"
#include "dialogs/SettingSlider.h"
#include "kit/QtFrameSeparator.h"
#include "kit/QtLabelHttp.h"
#include "picture/PictureChoices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QPushButton>
#include <QScopedPointer>
#include <QStyle>
#include <QVector>

namespace {

// The choices of the picture: every row the dialog offers but the
// manual-close flag, which has a check box of its own.
bool isPictureChoice(const Setting &setting)
{
    return setting.view(Setting::Host::Dialog) && SettingKey(setting.key) != SettingKey::ManualClose;
}

// What a choice's name means, in a few words.
QString choiceText(const QString &name)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("each"), QStringLiteral("Each monitor shows its own picture")},
        {QStringLiteral("span"), QStringLiteral("One picture across all monitors")},
    };
    return texts.value(name, name);
}

} // namespace

QtDialogSetting::QtDialogSetting(QWidget *parent)
    : QtDialog(parent)
    , m_pAnimation(new QtLumora(this, Qt::WindowFlags()))
{
    setObjectName(QStringLiteral("QtDialogSetting"));
    auto *separator = new QtFrameSeparator(this);

    auto *manualClose =
        new QCheckBox(QString::fromUtf8(SettingsTable::setting(SettingKey::ManualClose).label), this);
    manualClose->setChecked(QtApplication::instance()->isManualClose());
    // clicked comes from the user only, not from setChecked above.
    connect(manualClose, &QAbstractButton::clicked, this,
            [](bool checked) { QtApplication::instance()->setManualClose(checked); });

    // Rows made in the order they are shown in, which the keyboard focus
    // follows.
    auto *layout = new QFormLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget *row : std::initializer_list<QWidget *>{m_pAnimation, separator, manualClose})
        layout->addRow(row);
    addPictureChoices(layout);

    auto *tune = new QtLabelHttp(QLatin1String(Links::tunePage),
                                 QStringLiteral("&#119136; &#119137; Recomended tune &#119138; &#119139;"),
                                 this);
    tune->setAlignment(Qt::AlignCenter);
    layout->addRow(tune);
    layout->addRow(createButtons());
    showStoredChoices();
}

void QtDialogSetting::addPictureChoices(QFormLayout *pLayout)
{
    QVector<SettingSlider *> sliders;
    for (const Setting &setting : SettingsTable::settings) {
        if (!isPictureChoice(setting))
            continue;
        QWidget *control = nullptr;
        if (setting.type == Setting::Type::Choice) {
            control = createChoiceBox(setting);
        } else {
            sliders << createSlider(setting);
            control = sliders.last();
        }
        pLayout->addRow(QString::fromUtf8(setting.label) + QLatin1Char(':'), control);
    }
    int widest = 0;
    for (const SettingSlider *slider : sliders)
        widest = qMax(widest, slider->valueWidth());
    for (SettingSlider *slider : sliders)
        slider->setValueWidth(widest);
}

SettingSlider *QtDialogSetting::createSlider(const Setting &setting)
{
    const SettingKey key = SettingKey(setting.key);
    auto *slider = new SettingSlider(setting, QtApplication::instance()->setting(key).toDouble(), this);
    connect(slider, &SettingSlider::valueChanged, this, [this, key](double value) { choose(key, value); });
    return slider;
}

QComboBox *QtDialogSetting::createChoiceBox(const Setting &setting)
{
    const SettingKey key = SettingKey(setting.key);
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(setting.name));
    for (const QString &name : setting.choiceNames())
        box->addItem(choiceText(name));
    box->setCurrentIndex(QtApplication::instance()->setting(key).toInt());
    // activated comes from the user only, not from setCurrentIndex above.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, key](int place) { choose(key, place); });
    return box;
}

void QtDialogSetting::choose(SettingKey key, const QVariant &value)
{
    QtApplication::instance()->setSetting(key, value);
    showStoredChoices();
}

void QtDialogSetting::showStoredChoices()
{
    m_pAnimation->session().setChoices(PictureChoices::from(QtApplication::instance()->settings()));
}

QtLumora *QtDialogSetting::animation() const
{
    return m_pAnimation;
}

// The settings are saved whether or not they were changed, and however the
// dialog was closed: there is nothing to cancel.
QtDialogSetting::~QtDialogSetting()
{
    QtApplication::instance()->saveSettings();
}

QDialogButtonBox *QtDialogSetting::createButtons()
{
    auto *buttons = new QDialogButtonBox(this);

    auto *about = new QPushButton(QStringLiteral("About..."), buttons);
    about->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView, nullptr, nullptr));
    buttons->addButton(about, QDialogButtonBox::ActionRole);
    // A new About dialog for every click, gone as soon as it is closed.
    connect(about, &QAbstractButton::clicked, this, [this] {
        QScopedPointer<QtDialogAbout> dialog(new QtDialogAbout(this));
        dialog->exec();
    });

    addCloseButton(buttons);
    return buttons;
}

#include "dialogs/QtDialogSetting.h"

#include "animation/QtLumora.h"
#include "core/QtApplication.h"
#include "core/SettingsTable.h"
#include "dialogs/Links.h"
#include "dialogs/QtDialogAbout.h"
#include "kit/QtFrameSeparator.h"
#include "kit/QtLabelHttp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QScopedPointer>
#include <QStyle>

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

    auto *tune = new QtLabelHttp(QLatin1String(Links::tunePage),
                                 QStringLiteral("&#119136; &#119137; Recomended tune &#119138; &#119139;"),
                                 this);
    tune->setAlignment(Qt::AlignCenter);

    QDialogButtonBox *buttons = createButtons();

    auto *layout = new QFormLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget *row : std::initializer_list<QWidget *>{m_pAnimation, separator, manualClose, tune, buttons})
        layout->addRow(row);
}

QtLumora *QtDialogSetting::animation() const
{
    return m_pAnimation;
}

// The flag is saved whether or not it was changed.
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

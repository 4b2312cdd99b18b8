/*
 * Builds the About dialog as one form layout, filled from top to bottom by the constructor. The
 * credits, the machine summary and the buttons append their own rows, so the order of these calls
 * is the order on screen. The text methods fetch raw figures, mostly from SystemProbe, and leave
 * the wording to SystemText. The labels take their text once and are not refreshed afterwards.
 */
#include "dialogs/QtDialogAbout.h"

#include "dialogs/Links.h"
#include "dialogs/MachineId.h"
#include "dialogs/SystemText.h"
#include "kit/QtFrameSeparator.h"
#include "kit/QtLabelHttp.h"
#include "platform/SystemProbe.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QThread>

namespace {

// Hands the label back so that it can be made, centred and added to the layout in one expression.
QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

QtDialogAbout::QtDialogAbout(QWidget *parent)
    : QtDialog(parent)
    , m_locale()
{
    setObjectName(QStringLiteral("QtDialogAbout"));
    // Rows are added as they are made, in the order they are shown.
    auto *layout = new QFormLayout(this);
    // The dialog keeps to the size its rows need, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    addCredits(layout);
    layout->addRow(new QtFrameSeparator(this));
    addMachineSummary(layout);
    layout->addRow(new QtFrameSeparator(this));
    layout->addRow(centred(new QLabel(
        QStringLiteral("\"I am not scared of what I saw, but what I did not see...\""), this)));
    addButtons(layout);
}

void QtDialogAbout::addCredits(QFormLayout *layout)
{
    layout->addRow(centred(new QtLabelHttp(QLatin1String(Links::authorsPage),
                                           QLatin1String(Links::authorsCredit), this)));
    layout->addRow(centred(new QLabel(QStringLiteral("Build on %1").arg(buildDateText()), this)));
    layout->addRow(centred(new QtLabelHttp(QLatin1String(Links::shaderPage),
                                           QStringLiteral("Based on lumora shader"), this)));
}

void QtDialogAbout::addMachineSummary(QFormLayout *layout)
{
    // The form layout makes the caption's label itself from the text; the value's label has the
    // dialog as its parent.
    const auto addFact = [this, layout](const char *label, const QString &text) {
        layout->addRow(QLatin1String(label), new QLabel(text, this));
    };
    addFact("Host name:", QSysInfo::machineHostName());
    // Never the raw identifier, which is confidential.
    addFact("Machine ID:", MachineId::applicationSpecific(QSysInfo::machineUniqueId()));
    // Both texts go in with one arg call, so a percent sign and digit within the brand would not
    // be taken for a placeholder.
    addFact("CPU:", QStringLiteral("%1 %2").arg(processorText(), processorSpeedText()));
    addFact("Logical processors:", m_locale.toString(qint64(QThread::idealThreadCount())));
    addFact("RAM:", memoryText());
    addFact("System:", QSysInfo::prettyProductName());
    addFact("Compiled with ", compilerText());
}

void QtDialogAbout::addButtons(QFormLayout *layout)
{
    auto *buttons = new QDialogButtonBox(this);
    addCloseButton(buttons);

    auto *aboutQt = new QPushButton(buttons);
    aboutQt->setIcon(QIcon(QStringLiteral(":/icon/qt.png")));
    // ActionRole neither accepts nor rejects the dialog, so it stays open behind Qt's box.
    buttons->addButton(aboutQt, QDialogButtonBox::ActionRole);
    connect(aboutQt, &QAbstractButton::clicked, this, [] { QApplication::aboutQt(); });
    layout->addRow(buttons);
}

QString QtDialogAbout::buildDateText() const
{
    // The date this file was compiled.
    return SystemText::buildDateText(QStringLiteral(__DATE__), m_locale);
}

QString QtDialogAbout::processorText() const
{
    return SystemText::processorText(SystemProbe::processorBrand());
}

QString QtDialogAbout::processorSpeedText() const
{
    return SystemText::processorSpeedText(SystemProbe::processorMegahertz());
}

// Where the installed amount is unknown, the usable amount is the best
// figure there is for it.
QString QtDialogAbout::memoryText() const
{
    const quint64 usableBytes = SystemProbe::usableMemoryBytes();
    quint64 installedKilobytes = SystemProbe::installedMemoryKilobytes();
    // Zero stands for an unknown amount. With 8589934592 usable bytes the fallback is 8388608
    // kilobytes, and the text reads "8.00 GB (Usable 8.00 GB)".
    if (installedKilobytes == 0)
        installedKilobytes = usableBytes / 1024;
    return SystemText::memoryText(installedKilobytes, usableBytes);
}

QString QtDialogAbout::compilerText() const
{
    return SystemText::compilerText();
}

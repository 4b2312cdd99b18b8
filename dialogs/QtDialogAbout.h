#pragma once

#include "kit/QtDialog.h"

#include <QLocale>

class QFormLayout;

// The About dialog: credits, the build date, a summary of the machine and
// the build, and a button that shows Qt's own About box. Everything is
// gathered once, while the dialog is constructed.
class QtDialogAbout : public QtDialog
{
    Q_OBJECT

public:
    explicit QtDialogAbout(QWidget *parent);

    // The machine and build summary. Each call asks the system again.
    QString buildDateText() const;
    QString processorText() const;
    QString processorSpeedText() const;
    QString memoryText() const;
    QString compilerText() const;

private:
    void addCredits(QFormLayout *layout);
    void addMachineSummary(QFormLayout *layout);
    void addButtons(QFormLayout *layout);

    // The user's locale when the dialog was made; it writes the build date
    // and the processor count.
    QLocale m_locale;
};

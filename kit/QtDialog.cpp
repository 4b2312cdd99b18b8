#include "kit/QtDialog.h"

// CustomizeWindowHint keeps Qt from adding the default title-bar buttons;
// QDialog adds the Dialog window type itself.
QtDialog::QtDialog(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("QtDialog"));
}

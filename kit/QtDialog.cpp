#include "kit/QtDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>

// CustomizeWindowHint keeps Qt from adding the default title-bar buttons;
// QDialog adds the Dialog window type itself.
QtDialog::QtDialog(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("QtDialog"));
}

void QtDialog::addCloseButton(QDialogButtonBox *pButtons)
{
    QPushButton *close = pButtons->addButton(QDialogButtonBox::Close);
    close->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, nullptr));
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
}

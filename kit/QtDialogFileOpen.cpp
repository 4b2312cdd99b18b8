/*
 * Limits Qt's file dialog to opening and reads its selection as one path.
 */
#include "kit/QtDialogFileOpen.h"

QtDialogFileOpen::QtDialogFileOpen(QWidget *parent)
    : QFileDialog(parent, QString(), QString(), QString())
{
    setObjectName(QStringLiteral("QtDialogFileOpen"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

QString QtDialogFileOpen::selectedFile() const
{
    // value, unlike first, accepts an empty list.
    return selectedFiles().value(0);
}

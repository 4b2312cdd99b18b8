#pragma once

#include <QFileDialog>

// A file dialog that opens exactly one existing file.
class QtDialogFileOpen : public QFileDialog
{
    Q_OBJECT

public:
    explicit QtDialogFileOpen(QWidget *parent);

    // The chosen file, or an empty string when nothing is selected.
    QString selectedFile() const;
};

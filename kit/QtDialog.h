#pragma once

#include <QDialog>

class QDialogButtonBox;

// The base of every dialog of the program: a title bar with no buttons in it
// (no system menu, close, minimize, maximize or help button).
class QtDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtDialog(QWidget *parent);

protected:
    // Adds the standard Close button, with the style's icon, that closes
    // this dialog.
    void addCloseButton(QDialogButtonBox *pButtons);
};

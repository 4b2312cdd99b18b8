#pragma once

#include <QLabel>

// A label showing one hyperlink that the desktop's URL handler opens when the
// link is activated with the mouse or the keyboard.
class QtLabelHttp : public QLabel
{
    Q_OBJECT

public:
    // The text may hold HTML character references; neither argument is
    // escaped.
    QtLabelHttp(const QString &url, const QString &text, QWidget *parent);
};

#pragma once

#include <QFrame>

// A thin sunken horizontal line between groups of rows in a form.
class QtFrameSeparator : public QFrame
{
    Q_OBJECT

public:
    explicit QtFrameSeparator(QWidget *parent);
};

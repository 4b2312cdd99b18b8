#pragma once

#include <QColor>
#include <QPushButton>
#include <QScopedPointer>

class QColorDialog;

// A push button showing a colour swatch. Pressing it with any mouse button
// opens a colour dialog; accepting the dialog reports the new colour.
class QtPushButtonColor : public QPushButton
{
    Q_OBJECT

public:
    QtPushButtonColor(const QColor &color, QWidget *parent);
    ~QtPushButtonColor() override;

    // The colour shown, which is always the colour dialog's current colour.
    QColor color() const;

signals:
    void colorChanged(QColor _cPushButtonColor);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Also a child of the button; deleting it first takes it out of the
    // button's children, so it is deleted once.
    QScopedPointer<QColorDialog> m_pColorDialog;
};

// The gap between the button's edge and its swatch: 1.2 mm at the given
// logical resolution, in pixels.
int colorSwatchMargin(int logicalDpi);

/*
 * Keeps the chosen colour in the dialog itself: the button paints its swatch from there and
 * announces the colour once the dialog is accepted.
 */
#include "kit/QtPushButtonColor.h"

#include <QBrush>
#include <QColorDialog>
#include <QPainter>
#include <QPalette>

int colorSwatchMargin(int logicalDpi)
{
    // 1.2 mm is 12 / 254 of an inch: at 96 dpi that makes 4.54, rounded to 5 pixels.
    return qRound(logicalDpi * 12 / 254.0);
}

QtPushButtonColor::QtPushButtonColor(const QColor &color, QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("QtPushButtonColor"));
    m_pColorDialog.reset(new QColorDialog(color, this));
}

// Defined here, where QColorDialog is a complete type, as QScopedPointer needs to delete it.
QtPushButtonColor::~QtPushButtonColor() = default;

QColor QtPushButtonColor::color() const
{
    return m_pColorDialog->currentColor();
}

void QtPushButtonColor::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    // exec returns only when the dialog closes; 0 means rejected, so cancelling emits nothing.
    if (m_pColorDialog->exec() == 0)
        return;
    update();
    emit colorChanged(m_pColorDialog->currentColor());
}

void QtPushButtonColor::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setBrush(QBrush(m_pColorDialog->currentColor(), Qt::SolidPattern));
    painter.setPen(palette().color(QPalette::Current, QPalette::WindowText));
    const int marginX = colorSwatchMargin(logicalDpiX());
    const int marginY = colorSwatchMargin(logicalDpiY());
    // Both corners of a QRect lie inside it, hence the 1 taken off.
    painter.drawRect(QRect(QPoint(marginX, marginY),
                           QPoint(width() - 1 - marginX, height() - 1 - marginY)));
    painter.end();
}

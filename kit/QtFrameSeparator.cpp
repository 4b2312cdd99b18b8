/*
 * Turns a QFrame into a separator by its shape and shadow alone.
 */
#include "kit/QtFrameSeparator.h"

QtFrameSeparator::QtFrameSeparator(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("QtFrameSeparator"));
    setFrameShadow(QFrame::Sunken);
    setFrameShape(QFrame::HLine);
}

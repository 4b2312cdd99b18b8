#include "render/QtFrameMeter.h"

#include <QEvent>
#include <QOpenGLWidget>

namespace {

const qint64 reportPeriodNanoseconds = 500 * 1000 * 1000;

} // namespace

QtFrameMeter::QtFrameMeter(QOpenGLWidget *pWidget)
    : QObject(pWidget)
    , m_iFrames(0)
    , m_iBusyNanoseconds(0)
{
    setObjectName(QStringLiteral("QtFrameMeter"));
    pWidget->installEventFilter(this);
    connect(pWidget, &QOpenGLWidget::frameSwapped, this, &QtFrameMeter::frameSwapped);
}

// An OpenGL widget renders its frame while it handles the paint event.
bool QtFrameMeter::eventFilter(QObject *, QEvent *pEvent)
{
    if (pEvent->type() == QEvent::Paint && !m_frame.isValid())
        m_frame.start();
    return false;
}

void QtFrameMeter::frameSwapped()
{
    if (!m_frame.isValid())
        return;
    const qint64 busy = m_frame.nsecsElapsed();
    m_frame.invalidate();
    // The first frame only starts the count: it also built the program.
    if (!m_period.isValid()) {
        m_period.start();
        return;
    }
    m_iBusyNanoseconds += busy;
    ++m_iFrames;
    const qint64 period = m_period.nsecsElapsed();
    if (period < reportPeriodNanoseconds)
        return;
    emit measured(m_iFrames * 1e9 / double(period), m_iBusyNanoseconds / 1e6 / m_iFrames);
    m_period.start();
    m_iFrames = 0;
    m_iBusyNanoseconds = 0;
}

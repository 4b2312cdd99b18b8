#include "windows/HostedWindow.h"

#include "platform/HostWindow.h"

#include <QTimer>

namespace {

const int parentWatchIntervalMs = 1000;

} // namespace

HostedWindow::HostedWindow(WId hParent, QWidget *pParent)
    : QtLumora(pParent, Qt::SubWindow | Qt::FramelessWindowHint)
    , m_hParent(hParent)
{
    setObjectName(QStringLiteral("HostedWindow"));

    HostWindow::setParent(winId(), m_hParent);
    const QSize hostSize = HostWindow::clientSize(m_hParent);
    move(0, 0);
    // A host that is no window has no size to take; the watch closes such
    // a window at its first tick.
    if (hostSize.isValid())
        resize(hostSize);

    m_pTimer.reset(new QTimer(this));
    connect(m_pTimer.data(), &QTimer::timeout, this, [this] {
        if (!HostWindow::exists(m_hParent))
            close();
    });
}

// The watch goes first, through m_pTimer, which also takes it out of the
// window's children.
HostedWindow::~HostedWindow() = default;

void HostedWindow::showEvent(QShowEvent *pEvent)
{
    QtLumora::showEvent(pEvent);
    m_pTimer->start(parentWatchIntervalMs);
}

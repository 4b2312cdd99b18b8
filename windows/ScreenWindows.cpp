/*
 * Keeps a map from screens to the windows the caller's factory made for them. Start-up fills it in
 * one go, then the application's screen signals add and remove single entries. The QPointer values
 * turn null when a window deletes itself, so later showing, hiding or deleting skips it.
 */
#include "windows/ScreenWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <utility>

ScreenWindows::ScreenWindows(MakeWindow makeWindow, ShowWindow showWindow, QObject *pParent)
    : QObject(pParent)
    , m_makeWindow(std::move(makeWindow))
    , m_showWindow(std::move(showWindow))
{
    setObjectName(QStringLiteral("ScreenWindows"));
    // The application object must exist by now, as it sends these signals.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenWindows::cover);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenWindows::uncover);
}

ScreenWindows::~ScreenWindows()
{
    for (const QPointer<QWidget> &pWindow : std::as_const(m_windows))
        delete pWindow.data();
}

// Shown in the order of the screens.
bool ScreenWindows::coverPresentScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *pScreen : screens)
        make(pScreen);
    for (QScreen *pScreen : screens) {
        if (QWidget *pWindow = m_windows.value(pScreen))
            m_showWindow(pWindow);
    }
    return !m_windows.isEmpty();
}

QWidget *ScreenWindows::make(QScreen *pScreen)
{
    QWidget *pWindow = m_makeWindow(pScreen);
    // Bare screens get no entry, so an empty map tells coverPresentScreens() that nothing was
    // covered.
    if (pWindow)
        m_windows.insert(pScreen, pWindow);
    return pWindow;
}

void ScreenWindows::cover(QScreen *pScreen)
{
    if (QWidget *pWindow = make(pScreen))
        m_showWindow(pWindow);
}

// Hidden first: the deletion of a visible window counts as closing it, and
// the last one closed would end the program.
void ScreenWindows::uncover(QScreen *pScreen)
{
    // Takes the entry out before the deletion; a bare screen yields null, and deleting null does
    // nothing.
    const QPointer<QWidget> pWindow = m_windows.take(pScreen);
    if (pWindow)
        pWindow->hide();
    delete pWindow.data();
}

#include "windows/MainWindow.h"

#include "core/QtApplication.h"

#include <QCursor>
#include <QTimer>
#include <QWindow>

namespace {

// A hand resting on the mouse moves it a little; more than this many moves
// over one window mean the user is back.
const int toleratedMouseMoves = 10;

} // namespace

MainWindow::MainWindow(QWidget *pParent)
    : QtLumora(pParent, Qt::WindowStaysOnTopHint)
    , m_iMouseMoveCount(0)
{
    setObjectName(QStringLiteral("MainWindow"));
    setCursor(QCursor(Qt::BlankCursor));
    setAttribute(Qt::WA_MouseTracking, true);
}

MainWindow::~MainWindow() = default;

// Screens of one desktop are told apart by position. A screen can also be a
// desktop of its own (a separate X screen), whose coordinates start at 0 like
// the first one's; only the window's own screen puts it there.
//
// Full screen is a request to the window manager; on an X server without
// one (a kiosk session, xinit, some lock setups) nobody acts on it, so the
// window takes the whole screen itself, and takes it anew when the screen's
// geometry changes (a new mode, monitors arranged anew). A window manager
// makes it full screen all the same.
void MainWindow::placeOn(QScreen *pScreen)
{
    m_pScreen = pScreen;
    setGeometry(pScreen->geometry());
    createWinId();
    windowHandle()->setScreen(pScreen);
    session().setScreen(pScreen);
    connect(pScreen, &QScreen::geometryChanged, this, [this](const QRect &geometry) { setGeometry(geometry); });
}

void MainWindow::moveEvent(QMoveEvent *pEvent)
{
    QtLumora::moveEvent(pEvent);
    returnToScreenLater();
}

void MainWindow::resizeEvent(QResizeEvent *pEvent)
{
    QtLumora::resizeEvent(pEvent);
    returnToScreenLater();
}

// When monitors go, a window manager fits full-screen windows to the
// monitors anew, each where most of it now lies, and Wine reports such moves
// in the coordinates of the desktop before the change: a window can end up
// on another monitor than its own, whose geometry did not change, and
// nothing else would bring it back. A window within its screen (a window
// manager's frame around it) is left where it is, lest the two move it to
// and fro. Later, out of the event that moved it.
void MainWindow::returnToScreenLater()
{
    QTimer::singleShot(0, this, [this] {
        if (m_pScreen && !m_pScreen->geometry().contains(geometry()))
            setGeometry(m_pScreen->geometry());
    });
}

void MainWindow::mousePressEvent(QMouseEvent *pEvent)
{
    QtLumora::mousePressEvent(pEvent);
    quitUnlessManualClose();
}

// The count stops once past the limit: the answer no longer changes, and
// with manual close on the mouse may move for hours.
void MainWindow::mouseMoveEvent(QMouseEvent *pEvent)
{
    QtLumora::mouseMoveEvent(pEvent);
    if (m_iMouseMoveCount <= toleratedMouseMoves)
        ++m_iMouseMoveCount;
    if (m_iMouseMoveCount > toleratedMouseMoves)
        quitUnlessManualClose();
}

void MainWindow::keyPressEvent(QKeyEvent *pEvent)
{
    QtLumora::keyPressEvent(pEvent);
    quitUnlessManualClose();
}

void MainWindow::quitUnlessManualClose()
{
    if (!QtApplication::instance()->isManualClose())
        QCoreApplication::quit();
}

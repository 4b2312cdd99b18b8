#include "windows/LayerWindows.h"

#include "platform/LayerShell.h"
#include "windows/HackWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

LayerWindows::LayerWindows(const QString &output, SetUp setUp)
    : m_sOutput(output)
    , m_setUp(std::move(setUp))
{
    setObjectName(QStringLiteral("LayerWindows"));
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &LayerWindows::cover);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &LayerWindows::uncover);
}

LayerWindows::~LayerWindows()
{
    for (const QPointer<QtLumora> &pWindow : std::as_const(m_windows))
        delete pWindow.data();
}

bool LayerWindows::coverPresentOutputs()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *pScreen : screens)
        cover(pScreen);
    return !m_windows.isEmpty();
}

// A window the compositor closes (its output went away) deletes itself.
void LayerWindows::cover(QScreen *pScreen)
{
    if (!LayerShell::isOutput(pScreen) || (!m_sOutput.isEmpty() && pScreen->name() != m_sOutput))
        return;
    auto *pWindow = new HackWindow(HackWindow::Placement::LayerSurface);
    m_windows.insert(pScreen, pWindow);
    pWindow->setAttribute(Qt::WA_DeleteOnClose);
    pWindow->winId();
    LayerShell::placeOnBackground(pWindow->windowHandle(), pScreen);
    m_setUp(pWindow);
    pWindow->show();
}

void LayerWindows::uncover(QScreen *pScreen)
{
    delete m_windows.take(pScreen).data();
}

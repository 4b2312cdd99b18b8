/*
 * Builds the parentless animation window, giving it 800 by 450 only when it is an ordinary window.
 */
#include "windows/HackWindow.h"

namespace {

const QSize ownWindowSize(800, 450);

} // namespace

HackWindow::HackWindow(Placement placement)
    : QtLumora(nullptr, Qt::WindowFlags())
{
    setObjectName(QStringLiteral("HackWindow"));
    setWindowTitle(QStringLiteral("Lumora"));
    if (placement == Placement::OwnWindow)
        resize(ownWindowSize);
}

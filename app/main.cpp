#include "app/ModeSwitch.h"
#include "app/QtApplication.h"

#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

int main(int argc, char *argv[])
{
    // Declared in this order and destroyed in the reverse one: the windows
    // first, then the settings dialog (which saves the setting through the
    // still living application object), the preview, the arguments, and the
    // application object last.
    QtApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();

    const ModeSwitch modeSwitch = ModeSwitch::fromArguments(arguments);
    Q_UNUSED(modeSwitch)
    // Nothing to show yet in any mode.
    return 0;
}

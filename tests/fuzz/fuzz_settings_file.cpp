// Any bytes in the settings file: reading them never fails, and whatever the
// application then saves reads back as the same value.

#include "core/QtApplication.h"

#include "FuzzInput.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QtApplication *application = nullptr;

void writeSettingsFile(const QByteArray &bytes)
{
    QFile file(application->settingsPath());
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(bytes);
    file.flush();
    // QSettings caches files by size and time; make every input a change.
    static qint64 inputs = 0;
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(++inputs * 1000), QFileDevice::FileModificationTime);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lumora";
    static char *argv[] = {name, nullptr};
    application = new QtApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    writeSettingsFile(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    application->setManualClose(false);
    application->loadSettings();
    const bool stored = application->isManualClose();

    application->saveSettings();
    application->setManualClose(!stored);
    application->loadSettings();
    FUZZ_ASSERT(application->isManualClose() == stored);
    return 0;
}

// Any bytes in the settings file: reading them never fails, every setting
// read is one its row takes as it is, and whatever the application then saves
// reads back as the same values.

#include "core/QtApplication.h"
#include "core/SettingsTable.h"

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

// Those the settings file holds: the ones the settings dialog offers.
bool isStored(const Setting &setting)
{
    return setting.view(Setting::Host::Dialog) != nullptr;
}

// A value of the setting other than value, so that reading the saved file
// has something to change.
QVariant otherThan(const Setting &setting, const QVariant &value)
{
    switch (setting.type) {
    case Setting::Type::Bool:
        return !value.toBool();
    case Setting::Type::Choice:
        return (value.toInt() + 1) % setting.choiceNames().size();
    case Setting::Type::Int:
    case Setting::Type::Real:
        break;
    }
    return value.toDouble() == setting.minimum ? setting.maximum : setting.minimum;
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
    for (const Setting &setting : SettingsTable::settings)
        application->setSetting(SettingKey(setting.key), setting.defaultVariant());
    application->loadSettings();
    QVariant loaded[SettingsTable::count];
    for (const Setting &setting : SettingsTable::settings) {
        const QVariant value = application->setting(SettingKey(setting.key));
        QString problem;
        FUZZ_ASSERT(setting.accepted(value, &problem) == value && problem.isEmpty());
        loaded[setting.key] = value;
    }

    application->saveSettings();
    for (const Setting &setting : SettingsTable::settings) {
        if (isStored(setting))
            application->setSetting(SettingKey(setting.key), otherThan(setting, loaded[setting.key]));
    }
    application->loadSettings();
    for (const Setting &setting : SettingsTable::settings) {
        if (isStored(setting))
            FUZZ_ASSERT(application->setting(SettingKey(setting.key)) == loaded[setting.key]);
    }
    return 0;
}

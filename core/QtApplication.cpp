#include "core/QtApplication.h"

#include "core/ProgramMessage.h"
#include "core/SettingsLocation.h"
#include "core/StateLocation.h"

#include <QFileInfo>
#include <QScopedPointer>
#include <QSettings>
#include <QVariant>

namespace {

// The application name is never set, so Qt's default names the settings and
// the log. On Windows that default is the executable's name up to its first
// dot; elsewhere Qt keeps the whole file name, so cut it the same way.
QString applicationBaseName()
{
    return QFileInfo(QCoreApplication::applicationName()).baseName();
}

// Those the settings dialog offers.
bool isStored(const Setting &setting)
{
    return setting.view(Setting::Host::Dialog) != nullptr;
}

} // namespace

QtApplication::QtApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_sLogPath(QStringLiteral("%1/%2.log")
                     .arg(QCoreApplication::applicationDirPath(), applicationBaseName()))
    , m_sStateLogPath(QStringLiteral("%1/%2.log").arg(StateLocation::folder(applicationBaseName()), applicationBaseName()))
    , m_sSettingsPath(SettingsLocation::path(applicationBaseName()))
    , m_bManualClose(false)
{
    setObjectName(QStringLiteral("QtApplication"));
    loadSettings();
}

QtApplication::~QtApplication() = default;

bool QtApplication::isManualClose() const
{
    return m_bManualClose;
}

void QtApplication::setManualClose(bool bManualClose)
{
    m_bManualClose = bManualClose;
}

// The manual-close flag keeps its own member, which run mode asks on every
// input event.
QVariant QtApplication::setting(SettingKey key) const
{
    return key == SettingKey::ManualClose ? QVariant(m_bManualClose) : m_settings.value(key);
}

bool QtApplication::setSetting(SettingKey key, const QVariant &value)
{
    if (key == SettingKey::ManualClose) {
        m_bManualClose = value.toBool();
        return true;
    }
    QString problem;
    if (m_settings.set(key, value, &problem))
        return true;
    const Setting &setting = SettingsTable::setting(key);
    ProgramMessage::say(QStringLiteral("setting %1 in %2: %3; using %4")
                            .arg(QLatin1String(setting.name), m_sSettingsPath, problem,
                                 setting.stored(m_settings.value(key)).toString()));
    return false;
}

const SettingValues &QtApplication::settings() const
{
    return m_settings;
}

void QtApplication::loadSettings()
{
    QScopedPointer<QSettings> settings(new QSettings(m_sSettingsPath, QSettings::NativeFormat));
    for (const Setting &stored : SettingsTable::settings) {
        const SettingKey key = SettingKey(stored.key);
        if (isStored(stored))
            setSetting(key, settings->value(QLatin1String(stored.name), setting(key)));
    }
}

void QtApplication::saveSettings()
{
    QScopedPointer<QSettings> settings(new QSettings(m_sSettingsPath, QSettings::NativeFormat));
    for (const Setting &stored : SettingsTable::settings) {
        if (isStored(stored))
            settings->setValue(QLatin1String(stored.name), stored.stored(setting(SettingKey(stored.key))));
    }
}

QString QtApplication::logPath() const
{
    return m_sLogPath;
}

QString QtApplication::stateLogPath() const
{
    return m_sStateLogPath;
}

QString QtApplication::settingsPath() const
{
    return m_sSettingsPath;
}

QtApplication *QtApplication::instance()
{
    return qobject_cast<QtApplication *>(QCoreApplication::instance());
}

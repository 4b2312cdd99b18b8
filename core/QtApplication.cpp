#include "core/QtApplication.h"

#include "core/SettingsLocation.h"
#include "core/StateLocation.h"

#include <QFileInfo>
#include <QScopedPointer>
#include <QSettings>
#include <QVariant>

namespace {

const char *const manualCloseKey = "m_bManualClose";

// The application name is never set, so Qt's default names the settings and
// the log. On Windows that default is the executable's name up to its first
// dot; elsewhere Qt keeps the whole file name, so cut it the same way.
QString applicationBaseName()
{
    return QFileInfo(QCoreApplication::applicationName()).baseName();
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

void QtApplication::loadSettings()
{
    QScopedPointer<QSettings> settings(new QSettings(m_sSettingsPath, QSettings::NativeFormat));
    m_bManualClose = settings->value(QLatin1String(manualCloseKey), QVariant(m_bManualClose)).toBool();
}

void QtApplication::saveSettings()
{
    QScopedPointer<QSettings> settings(new QSettings(m_sSettingsPath, QSettings::NativeFormat));
    settings->setValue(QLatin1String(manualCloseKey), QVariant(m_bManualClose));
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

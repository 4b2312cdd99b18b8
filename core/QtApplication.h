#pragma once

#include "core/SettingValues.h"

#include <QApplication>
#include <QString>

// The one application object: owns the settings the dialog offers (the
// manual-close flag first), where they are stored, and the paths of the
// shader log file.
class QtApplication : public QApplication
{
    Q_OBJECT

public:
    QtApplication(int &argc, char **argv);
    ~QtApplication() override;

    bool isManualClose() const;
    void setManualClose(bool bManualClose);

    // Any setting of the table; those the dialog offers are stored.
    QVariant setting(SettingKey key) const;
    // False, with one line on standard error naming the setting, where the
    // value had to be clamped or replaced by the default.
    bool setSetting(SettingKey key, const QVariant &value);
    // Every setting but the manual-close flag, which keeps its own member.
    const SettingValues &settings() const;

    void loadSettings();
    void saveSettings();

    // The log file next to the executable, and the one in the user's state
    // folder for when the executable's folder cannot be written.
    QString logPath() const;
    QString stateLogPath() const;
    QString settingsPath() const;

    // The running application object; null in another program's process
    // (a plugin of ours loaded by a desktop shell).
    static QtApplication *instance();

private:
    QString m_sLogPath;
    QString m_sStateLogPath;
    QString m_sSettingsPath;
    bool m_bManualClose;
    SettingValues m_settings;
};

#pragma once

#include <QApplication>
#include <QString>

// The one application object: owns the manual-close flag, where it is
// stored, and the paths of the shader log file.
class QtApplication : public QApplication
{
    Q_OBJECT

public:
    QtApplication(int &argc, char **argv);
    ~QtApplication() override;

    bool isManualClose() const;
    void setManualClose(bool bManualClose);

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
};

/*
 * Turns the settings table's entries for the picture into command-line options and reads them
 * back. The constructor builds one option per key, addTo registers them, and read, called once the
 * parser has processed the arguments, passes the values given through SettingValues, which checks
 * them, before PictureChoices is made.
 */
#include "tools/ChoiceOptions.h"

#include "core/SettingValues.h"

#include <QCommandLineParser>

namespace {

// The choices of the picture a single frame can show; where one picture
// spans the screens, a frame is a part of it (lumora-frame's --part).
const SettingKey pictureKeys[] = {SettingKey::Speed, SettingKey::Stars, SettingKey::Hue, SettingKey::Drift,
                                  SettingKey::Trail};

} // namespace

ChoiceOptions::ChoiceOptions()
{
    for (SettingKey key : pictureKeys) {
        const Setting &setting = SettingsTable::setting(key);
        // A key listed above needs a Hack view in the table, since its name is read straight
        // through the pointer.
        const QString name = QLatin1String(setting.view(Setting::Host::Hack)->name);
        m_options.append({key, QCommandLineOption(name, QString::fromUtf8(setting.help),
                                                  QString::fromLatin1(setting.valueName).toLower())});
    }
}

void ChoiceOptions::addTo(QCommandLineParser &parser) const
{
    for (const Option &option : m_options)
        parser.addOption(option.option);
}

bool ChoiceOptions::read(const QCommandLineParser &parser, PictureChoices &choices, QString *pError) const
{
    SettingValues values;
    for (const Option &option : m_options) {
        if (!parser.isSet(option.option))
            continue;
        QString problem;
        if (!values.set(option.key, parser.value(option.option), &problem)) {
            *pError = QStringLiteral("--%1: %2").arg(option.option.names().constFirst(), problem);
            return false;
        }
    }
    // Assigned only after the whole loop succeeds, so a refused value leaves the caller's choices
    // as they were.
    choices = PictureChoices::from(values);
    return true;
}

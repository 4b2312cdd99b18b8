#pragma once

#include "picture/PictureChoices.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

class QCommandLineParser;

// The picture's choices as the developer programs take them: an option for
// each choice the hack offers (--speed, --stars, ...), by the settings
// table, with the same ranges.
class ChoiceOptions
{
public:
    ChoiceOptions();

    void addTo(QCommandLineParser &parser) const;
    // The choices given, the others at their defaults; false with *pError
    // naming the option where a value is not one the choice takes.
    bool read(const QCommandLineParser &parser, PictureChoices &choices, QString *pError) const;

private:
    struct Option
    {
        SettingKey key;
        QCommandLineOption option;
    };
    QList<Option> m_options;
};

#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// One user setting: its name where it is stored, its type, default and
// range, and how each host offers it. A host may spell it in a unit of its
// own (frames a second for a delay in microseconds, percent for a fraction)
// and offer only part of its range.
struct Setting
{
    // A choice is stored by its name, and held as its place among the names.
    enum class Type { Bool, Int, Real, Choice };
    // Where a setting is offered: the settings dialog (and stored in the
    // settings file or the registry), the hack's command line, XScreenSaver's
    // settings (the hack's description for it), the Plasma wallpaper's page.
    enum class Host { None, Dialog, Hack, XScreenSaver, Plasma };
    enum class Unit {
        Same,
        PerSecond, // 1000000 / value: frames a second of a delay in microseconds
        Percent,   // 100 * value
    };
    struct View
    {
        Host host;
        const char *name; // the option, the element's id, the entry's name
        Unit unit;
        double low;  // in the view's unit
        double high;
    };
    static constexpr int viewCount = 4;

    int key;          // the setting's place in its table
    const char *name; // where it is stored
    Type type;
    double defaultValue;
    double minimum;
    double maximum;
    const char *label;     // as a settings page shows it
    const char *valueName; // the value in the hack's usage
    const char *help;      // what it does, in the hack's usage
    View views[viewCount];
    const char *choices = nullptr; // a choice's names, space-separated, the first at 0

    constexpr const View *view(Host host) const
    {
        for (const View &candidate : views) {
            if (candidate.host == host)
                return &candidate;
        }
        return nullptr;
    }

    QVariant defaultVariant() const;
    // A choice's names.
    QStringList choiceNames() const;
    // A value from outside (a file, the registry, a property). A truth is
    // read as QVariant reads one. A number is itself within the range, else
    // clamped into it (whole numbers rounded), or the default where it is no
    // number; a choice is one of its names (or its place), else the default;
    // *pProblem then says what was wrong.
    QVariant accepted(const QVariant &raw, QString *pProblem) const;
    // A value as it is stored: a choice by its name, anything else as it is.
    QVariant stored(const QVariant &value) const;

    // A value in a view's unit, and back.
    static double inUnit(double value, Unit unit);
    static double fromUnit(double value, Unit unit);

private:
    QVariant acceptedChoice(const QVariant &raw, QString *pProblem) const;
};

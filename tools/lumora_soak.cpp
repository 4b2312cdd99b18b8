// lumora-soak: runs one mode of the saver for a set time and records, every
// few seconds, the process's resident memory and the OpenGL objects alive in
// each animation's context. Fails when either grows after the warm-up.
//
//   lumora-soak --mode run|preview|settings [--seconds 600] [--interval 10]
//               [--warm-up 60] [--max-growth 64]
//
// --max-growth is the largest tolerated growth of resident memory after the
// warm-up, in KiB per minute. A leak grows all the time, while the allocator
// takes memory from the system in steps now and then, so the growth that
// counts is the smallest of the three thirds of the samples: one step, however
// large, cannot fail the soak, a steady leak does. Writes one CSV line per
// sample to standard output.

#include "app/ModeStartup.h"
#include "app/RunModeScreens.h"
#include "core/QtApplication.h"
#include "dialogs/QtDialogSetting.h"
#include "animation/QtLumora.h"
#include "windows/Preview.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVector>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

struct Sample
{
    double seconds;
    qint64 residentKib;
    int glObjects;
};

qint64 residentKib()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Object names are small integers handed out in order, so a scan of the low
// names finds every live object of the kinds the animation creates.
int liveObjects(QOpenGLExtraFunctions *pFunctions)
{
    const GLuint highestName = 4096;
    int count = 0;
    for (GLuint name = 1; name <= highestName; ++name) {
        count += pFunctions->glIsBuffer(name) + pFunctions->glIsProgram(name) + pFunctions->glIsShader(name)
            + pFunctions->glIsTexture(name) + pFunctions->glIsFramebuffer(name)
            + pFunctions->glIsRenderbuffer(name);
    }
    return count;
}

int glObjectsOfAllAnimations()
{
    int count = 0;
    for (QWidget *pWidget : QApplication::allWidgets()) {
        auto *pView = qobject_cast<QOpenGLWidget *>(pWidget);
        if (!pView || !pView->context())
            continue;
        pView->makeCurrent();
        count += liveObjects(pView->context()->extraFunctions());
        pView->doneCurrent();
    }
    return count;
}

double growthPerMinute(const Sample &from, const Sample &to)
{
    const double minutes = (to.seconds - from.seconds) / 60.0;
    return minutes > 0 ? double(to.residentKib - from.residentKib) / minutes : 0;
}

// The growth that every third of the samples shows, in KiB per minute: each
// third runs from its first sample to the next third's first (or the last).
double steadyGrowthPerMinute(const QVector<Sample> &samples)
{
    const int parts = 3;
    const int last = samples.size() - 1;
    if (last < parts)
        return growthPerMinute(samples.value(0), samples.value(last));
    double steady = std::numeric_limits<double>::max();
    for (int part = 0; part < parts; ++part) {
        const Sample &from = samples.at(part * last / parts);
        const Sample &to = samples.at((part + 1) * last / parts);
        steady = std::min(steady, growthPerMinute(from, to));
    }
    return steady;
}

} // namespace

int main(int argc, char *argv[])
{
    // The settings dialog saves when it goes; keep the user's file out of it.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QtApplication application(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption modeOption("mode", "run, preview or settings", "mode", "run");
    const QCommandLineOption secondsOption("seconds", "How long to run.", "seconds", "600");
    const QCommandLineOption intervalOption("interval", "Seconds between samples.", "seconds", "10");
    const QCommandLineOption warmUpOption("warm-up", "Seconds before growth counts.", "seconds", "60");
    const QCommandLineOption growthOption("max-growth", "Tolerated KiB per minute.", "kib", "64");
    parser.addOptions({modeOption, secondsOption, intervalOption, warmUpOption, growthOption});
    parser.process(application);

    // The preview's host is a plain window of this program.
    QWidget host;
    QScopedPointer<Preview> pPreview;
    QScopedPointer<QtDialogSetting> pDialogSetting;
    QScopedPointer<RunModeScreens> pScreens;
    const QString mode = parser.value(modeOption);
    if (mode == QLatin1String("run")) {
        ModeStartup::startRunMode(pScreens);
    } else if (mode == QLatin1String("preview")) {
        host.resize(320, 240);
        host.show();
        ModeStartup::startPreviewMode(pPreview, host.winId());
    } else if (mode == QLatin1String("settings")) {
        ModeStartup::startSettingsMode(pDialogSetting);
    } else {
        parser.showHelp(2);
    }

    const double duration = parser.value(secondsOption).toDouble();
    const double warmUp = parser.value(warmUpOption).toDouble();
    QVector<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    QTextStream out(stdout);
    out << "seconds,resident_kib,gl_objects" << Qt::endl;

    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const Sample sample{clock.elapsed() / 1000.0, residentKib(), glObjectsOfAllAnimations()};
        out << QString::number(sample.seconds, 'f', 1) << ',' << sample.residentKib << ',' << sample.glObjects
            << Qt::endl;
        if (sample.seconds >= warmUp)
            samples << sample;
        if (sample.seconds >= duration)
            QCoreApplication::quit();
    });
    sampler.start(int(parser.value(intervalOption).toDouble() * 1000));
    application.exec();

    const double growth = steadyGrowthPerMinute(samples);
    bool objectsSteady = true;
    for (const Sample &s : samples)
        objectsSteady = objectsSteady && s.glObjects == samples.first().glObjects;
    const double limit = parser.value(growthOption).toDouble();
    std::fprintf(stderr, "%s mode: %d samples after warm-up, steady memory growth %.1f KiB/min (limit %.1f), GL objects %s\n",
                 qPrintable(mode), int(samples.size()), growth, limit, objectsSteady ? "steady" : "changing");
    return samples.size() >= 2 && growth <= limit && objectsSteady ? 0 : 1;
}

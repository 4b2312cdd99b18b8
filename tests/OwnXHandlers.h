#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <X11/Xlib.h>

// Included after Qt's headers, whose names Xlib's macros clash with.
//
// Xlib's process-wide handlers of errors and of a lost server, set by the
// test process for itself as a desktop shell that loads the wallpaper does:
// what the wallpaper runs must leave them in place, and must not let the
// errors of its own requests reach them.
namespace OwnXHandlers {

// The resources named by the errors that reached the error handler.
inline QVector<XID> &errorResources()
{
    static QVector<XID> resources;
    return resources;
}

inline int recordError(Display *, XErrorEvent *pError)
{
    errorResources().append(pError->resourceid);
    return 0;
}

inline int ignoreLostServer(Display *)
{
    return 0;
}

// After the application object: Qt's X11 platform sets its own as it connects.
inline void install()
{
    XSetErrorHandler(recordError);
    XSetIOErrorHandler(ignoreLostServer);
}

// The handler set now: Xlib tells it only to whoever replaces it.
template<typename Handler>
Handler installed(Handler (*setHandler)(Handler))
{
    const Handler handler = setHandler(nullptr);
    setHandler(handler);
    return handler;
}

// Which of the two someone else has replaced; empty when both are in place.
inline QString replaced()
{
    QStringList names;
    if (installed(XSetErrorHandler) != recordError)
        names << QStringLiteral("the error handler");
    if (installed(XSetIOErrorHandler) != ignoreLostServer)
        names << QStringLiteral("the handler of a lost server");
    return names.join(QStringLiteral(", "));
}

} // namespace OwnXHandlers

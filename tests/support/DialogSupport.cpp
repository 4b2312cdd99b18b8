/*
 * Routes https addresses to the recorder through Qt's process-wide URL handler from construction
 * until destruction.
 */
#include "tests/support/DialogSupport.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder()
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void UrlRecorder::open(const QUrl &url)
{
    urls << url;
}

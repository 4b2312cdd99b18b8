#include "kit/QtLabelHttp.h"

#include <QCursor>

QtLabelHttp::QtLabelHttp(const QString &url, const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("QtLabelHttp"));
    setCursor(QCursor(Qt::PointingHandCursor));
    setOpenExternalLinks(true);
    // One pass of arg: a "%1" or "%2" inside the url or the text stays as it is.
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, text));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setWordWrap(true);
}

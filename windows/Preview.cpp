/*
 * Hosting, sizing and closing come from HostedWindow; only the object name differs.
 */
#include "windows/Preview.h"

Preview::Preview(WId hParent, QWidget *pParent)
    : HostedWindow(hParent, pParent)
{
    setObjectName(QStringLiteral("Preview"));
}

/*
 * Builds a fully percent-encoded file URL and adds back a trailing slash if the conversion lost
 * it.
 */
#include "text/FileAddress.h"

#include <QUrl>

QString localFileAddress(const QString& folder)
{
    if (folder.isEmpty())
        return QStringLiteral("file:///");
    QString url = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    if (folder.endsWith(u'/') && !url.endsWith(u'/'))
        url += u'/';
    return url;
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The order in which the files of one transmission go when several go at once, so that a visitor during the upload
// never gets a page whose links are missing: a page goes only after the files of the same transmission that it
// links to (its pictures, its frames, the pages it lists) are on the host, and the start page goes last of all.
// Where pages link to each other in a circle (an item page back to its category), the link that leads back towards
// the start page is the one not waited for: the site is walked from the start page, as a visitor walks it.

// The addresses a page's markup names in its href, src and background attributes, as written.
QStringList pageLinks(const QByteArray& html);

// One file of the transmission: its name on the host (relative to the FTP DIR) and, for a page, what it links to.
struct OrderedFile
{
    QString remote;
    QStringList links; // as pageLinks gives them; empty for a picture or data file
};

// The files in waves: every wave starts once the one before it has ended. `files` are given in the order the
// groups list them, which each wave keeps and which, after the start page, the walk follows. An address
// names a file of the transmission when the file's remote name is the end of the address's path, "/" by "/",
// without regard to case (a site's pages name each other by full address).
QList<QList<int>> sendWaves(const QList<OrderedFile>& files, const QString& startPage);

#pragma once

#include <QByteArray>
#include <QString>

// Both write the new file beside the old one (path + ".tmp", made anew, never through a link standing there),
// flush it to disk and only then rename it over path, then flush the folder: path is always either the old file or
// the complete new one, after a crash or power cut too. A link standing at path is replaced, not followed. On
// failure the temporary file is removed, path is as it was, and error (when given) receives the system's text.

// Copies from over to.
bool copyFileReplacing(const QString& from, const QString& to, QString* error = nullptr);

// Writes bytes to path.
bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes every byte to fd, going on after an interrupted write; false, with errno set, when the system refuses.
bool writeFully(int fd, const char* data, qsizetype size);

// Flushes a folder's entries (new names, renames) to disk; false when it cannot be opened or flushed.
bool flushFolder(const QString& folder);

// What the user is told when a file of the site cannot be written.
inline QString cannotWriteMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write the file ") + path + QStringLiteral(": ") + reason;
}

#pragma once

#include <QByteArray>
#include <QString>

// Copies from over to, replacing a file of that name. On failure error (when given) receives the system's text.
bool copyFileReplacing(const QString& from, const QString& to, QString* error = nullptr);

// Writes bytes to path + ".tmp" and renames that over path, so a failure never leaves a half-written file under
// the real name. On failure the temporary file is removed and error (when given) receives the system's text.
bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);

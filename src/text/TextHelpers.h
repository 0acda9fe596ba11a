#pragma once

#include <QChar>
#include <QString>

// The platform's path separator; stored folder paths end with it and paths are joined by plain concatenation.
inline constexpr QChar pathSeparator = QChar(u'/');

// Text after the last separator; the whole text without one; empty when the text ends with one.
QString fileNamePart(const QString& path);
// Text before the last separator; empty without one.
QString directoryPart(const QString& path);
// The file name ending at 1-based position p: walks back to a separator, "|", ":", "=" or "/".
QString nameBefore(qsizetype p, const QString& text);
QString plusForSpaces(const QString& text);
// Stored colours are "#BBGGRR"; pages want "#RRGGBB".
QString htmlColor(const QString& stored);

#pragma once

#include "text/TextHelpers.h"

#include <QString>

// The most bytes one file name may hold on the file systems the program writes to.
inline constexpr qsizetype maxFileNameBytes = 255;

// True when name can only name a file directly inside a folder: not empty, no separator ("/" or "\"), no "..",
// no leading dot, no control characters, and not longer than a file name may be.
bool isPlainFileName(const QString& name);

// What is wrong with a start file name that is not a plain file name, for the user.
QString startFileNameProblem(const QString& name);

// A folder path as the program joins it to file names: with its final separator. Empty stays empty.
QString withFinalSeparator(const QString& folder, QChar separator = pathSeparator);

// Data files hold one value per line: a carriage return or line feed inside a value would shift every line after it.
bool hasLineBreak(const QString& text);
// The text with each carriage return and line feed written as a blank.
QString onOneLine(const QString& text);

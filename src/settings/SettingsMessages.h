#pragma once

#include <QString>

inline const QString changesSavedMessage = QStringLiteral("Changes Saved!");
inline const QString notDecimalMessage = QStringLiteral("Must be a decimal value!");
// Names written to the cart's data files stand one to a line.
inline const QString lineBreakRefusedMessage = QStringLiteral("A name may not contain a line break!");

// A save the engine refused (a read-only catalog file, a missing row): the user's values stay on the page.
inline QString changesNotSavedMessage(const QString& reason)
{
    return QStringLiteral("The changes could not be saved!\n") + reason;
}

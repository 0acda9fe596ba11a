#pragma once

#include <QString>

inline const QString changesSavedMessage = QStringLiteral("Changes Saved!");

// A save the engine refused (a read-only catalog file, a missing row): the user's values stay on the page.
inline QString changesNotSavedMessage(const QString& reason)
{
    return QStringLiteral("The changes could not be saved!\n") + reason;
}

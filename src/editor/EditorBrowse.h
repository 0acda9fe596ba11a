#pragma once

#include <QString>
#include <optional>

struct SessionContext;

// The style-sheet "BROWSE" of the category and item editors: a style sheet chosen in the program directory's
// styles/<folder>/, then the offer to copy the pictures it names into the catalogue. The chosen full path, or
// nothing when the choice was cancelled.
std::optional<QString> browseStyleSheet(const SessionContext& context, const QString& folder);

// The sound "BROWSE": any file of the program directory; with the user's consent it is copied into the local image
// folder. field ends as the file's name alone, or keeps the full path when the copy failed; a cancelled choice
// leaves it as it was.
void browseSoundFile(const SessionContext& context, QString& field);

#pragma once

#include <QString>

struct AppState;
class Interaction;

// The no-catalogue messages; each command names its own.
namespace NoCatalog {
inline const QString selectFirst = QStringLiteral("You must select a Catalog First!");
inline const QString selectOrCreate = QStringLiteral("You must Select or Create a CATALOG!");
inline const QString openOrCreate = QStringLiteral("You must Open or Create a Catalog!");
} // namespace NoCatalog

inline const QString invalidPathsMessage = QStringLiteral("The paths for this project are invalid, Please correct!");

// True when a catalogue is open with valid paths. Otherwise tells the user why (sending them to the "Paths"
// page when the paths are at fault) and returns false.
bool catalogGuard(const AppState& state, Interaction& ui, const QString& noCatalogMessage);

// The guard of the commands that work on the whole catalogue (generation, thumbnails, transmissions, the item
// listing): catalogGuard with "You must Select or Create a CATALOG!"; without a catalogue the settings tabs also go
// back to "Items/Cats" and the normal pointer comes back.
bool catalogCommandGuard(const AppState& state, Interaction& ui);

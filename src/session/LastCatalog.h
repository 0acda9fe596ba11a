#pragma once

#include <QString>

struct AppState;
class Interaction;

// The file in the program directory that names the catalogue last in use; the catalog files stay untouched.
inline const QString lastCatalogFileName = QStringLiteral("lastcatalog.txt");

// Notes the catalogue in use, by its full path, for the next start. Fails silently: the next start then begins
// as it would without a note.
void rememberCatalog(const AppState& state);

// At a start that left no catalogue in use: opens the catalogue last in use when it still opens as a catalogue,
// as "Open Catalog" would. Returns whether it did; a missing note or file is no error and says nothing.
bool reopenLastCatalog(AppState& state, Interaction& ui);

#pragma once

#include "session/CatalogFiles.h"

#include <QString>

struct AppState;
class Interaction;

// "Repair Catalog File": rebuilds the chosen file from every row SQLite can still read, keeps the damaged original
// beside it as a backup and puts the rebuilt copy in its place only once it has passed the engine's integrity
// check. When the file is the catalogue in use, its connection is opened again on the repaired file. True when the
// file was repaired. The sqlite3 shell does the salvage in its safe mode, and text that would make it run one of
// its own commands is refused, so that a catalogue received from someone else never runs anything.
bool repairCatalogFile(AppState& state, Interaction& ui);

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
bool repairCatalogFile(AppState& state, Interaction& ui, const CatalogHooks& hooks = {});

struct RepairResult
{
    bool repaired = false;
    QString backupPath; // where the original was kept
    QString error; // the tool's or the engine's text when not repaired
};

// The repair itself, without asking or telling: path must name an existing file.
RepairResult repairDatabaseFile(const QString& path, const QStringList& requiredTables);

// True when the sqlite3 shell, fed sql, would take a line for one of its own commands: a line that begins with a
// dot where a statement starts (not inside a text, a quoted name, a comment or an unfinished statement).
bool holdsShellCommand(const QByteArray& sql);

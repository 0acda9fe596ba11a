#pragma once

#include "store/CatalogFiles.h"

#include <QString>

struct AppState;
class Interaction;

// "Repair Catalog File": rebuilds the chosen file from every row SQLite can still read, keeps the damaged original
// beside it as a backup and puts the rebuilt copy in its place only once it has passed the engine's integrity
// check. When the file is the catalogue in use, its connection is opened again on the repaired file.
void repairCatalogFile(AppState& state, Interaction& ui, const CatalogHooks& hooks = {});

struct RepairResult
{
    bool repaired = false;
    QString backupPath; // where the original was kept
    QString error; // the tool's or the engine's text when not repaired
};

// The repair itself, without asking or telling: path must name an existing file.
RepairResult repairDatabaseFile(const QString& path, const QStringList& requiredTables);

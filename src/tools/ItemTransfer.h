#pragma once

#include "tools/ItemImport.h"

#include <functional>

struct AppState;
struct CatalogHooks;
class Interaction;

// What "Import Items..." asks of the window: the dry run's report shown with its Import and Cancel buttons (true
// for Import), and the tree rebuilt after an import.
struct ImportWindowHooks
{
    std::function<bool(const ImportReport& report)> showReport;
    std::function<void()> refreshTree;
};

// File > "Import Items...": the file choice, a dry run with the questions it raises (creating missing categories,
// fetching pictures from web addresses, replacing items of the same number), the report, then the import itself,
// "N items imported." and the tree rebuilt.
void importItemsInWindow(AppState& state, Interaction& ui, const ImportWindowHooks& hooks);

// File > "Export Items...": the file to write and the column set (by the chosen name's filter), then the file.
void exportItemsInWindow(AppState& state, Interaction& ui);

// File > "Restore Snapshot...": the list with date, reason and counts, the choice, a question, then the snapshot
// back in place (the current file kept as a snapshot first) and the catalogue opened again.
void restoreSnapshotInWindow(AppState& state, Interaction& ui, const CatalogHooks& hooks);

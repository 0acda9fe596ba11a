#pragma once

#include "tools/ItemImport.h"

struct AppState;
class Interaction;

// File > "Import Items...": the file choice, a dry run with the questions it raises (creating missing categories,
// fetching pictures from web addresses, replacing items of the same number), the report, then the import itself,
// "N items imported." and the tree rebuilt.
void importItemsInWindow(AppState& state, Interaction& ui);

// File > "Export Items...": the file to write and the column set (by the chosen name's filter), then the file.
void exportItemsInWindow(AppState& state, Interaction& ui);

// File > "Restore Snapshot...": the list with date, reason and counts, the choice, a question, then the snapshot
// back in place (the current file kept as a snapshot first) and the catalogue opened again.
void restoreSnapshotInWindow(AppState& state, Interaction& ui);

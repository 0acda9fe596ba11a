#pragma once

class MainWindow;
struct AppState;
struct CatalogHooks;

// File > "Import Items...", "Export Items..." and "Restore Snapshot...".
void installItemTransferCommands(MainWindow& window, AppState& state, const CatalogHooks& hooks);

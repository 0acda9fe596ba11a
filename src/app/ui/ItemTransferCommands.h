#pragma once

class MainWindow;
struct AppState;

// File > "Import Items...", "Export Items..." and "Restore Snapshot...".
void installItemTransferCommands(MainWindow& window, AppState& state);

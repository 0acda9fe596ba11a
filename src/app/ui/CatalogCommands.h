#pragma once

class MainWindow;
struct AppState;

// "New Catalog", "Open Catalog" and "Repair Catalog File" on the window's menus and toolbar.
void installCatalogCommands(MainWindow& window, AppState& state);

#pragma once

class MainWindow;
struct AppState;

// "Item Listing by Category" (Reports menu and the toolbar's print button), and the "Reports" menu's message
// when no catalogue is open.
void installReportCommands(MainWindow& window, AppState& state);

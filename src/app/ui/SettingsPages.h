#pragma once

class MainWindow;
struct AppState;

// Creates the settings pages other than "Items/Cats", puts them into the window's tabs, makes every switch of the
// tabs follow the page switch rules, and registers the "Preferences" command. Call once, after the window is made.
void installSettingsPages(MainWindow& window, AppState& state);

// The current paths (AppState::paths) changed outside the "Paths" page: show them in its boxes.
void showCatalogPaths(MainWindow& window);

#pragma once

class CatalogEditor;
class ColorChooser;
class MainWindow;
struct AppState;

// Puts the catalogue tree into the "Items/Cats" page, creates the "CATEGORY INFO", "ITEM INFO", "Tree Refresh" and
// "Preview Page" windows, and registers the tree commands and the searches of the menus and the toolbar. Pictures
// are chosen through the window's picture chooser, colours through colors. The editor lives as long as the window.
CatalogEditor& installCatalogEditor(MainWindow& window, AppState& state, ColorChooser& colors);

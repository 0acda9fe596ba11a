#pragma once

class CatalogEditor;
class ColorChooser;
class ImageChooser;
class MainWindow;
struct AppState;

// Puts the catalogue tree into the "Items/Cats" page, creates the "CATEGORY INFO", "ITEM INFO" and "Preview
// Page" windows, and registers the tree commands of the menus and the toolbar. Pictures and colours are asked
// for through images and colors; stand-ins serve where they are null. The editor lives as long as the window.
CatalogEditor& installCatalogEditor(
    MainWindow& window, AppState& state, ImageChooser* images = nullptr, ColorChooser* colors = nullptr);

#pragma once

class ColorChooser;
class ColorChooserDialog;
class HomePageEditor;
class ImageChooser;
class MainWindow;
class SchemeEditorDialog;
struct AppState;

// The page design windows, created once and owned by the main window.
struct DesignWindows
{
    ColorChooserDialog* colors = nullptr; // the "Choose Color" dialog every colour button opens
    SchemeEditorDialog* schemes = nullptr;
};

// "Modify Schemes" (Tools menu) with the "SCHEMES INFO" dialog, and the colour chooser. images is the picture
// dialog behind the chooser's BROWSE; null until there is one.
DesignWindows installDesignCommands(MainWindow& window, AppState& state, ImageChooser* images);

// The "HOME PAGE INFO" dialog, opened from the tree's home row; its preview goes through the editor's "Preview
// Page" window and leaving it refills the scheme list.
HomePageEditor& installHomePageEditor(MainWindow& window, AppState& state, ColorChooser& colors);

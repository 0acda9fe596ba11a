#pragma once

#include "app/ui/DesignCommands.h"
#include "app/ui/SiteCheckCommands.h"

#include <QString>

class CatalogEditor;
class MainWindow;
struct AppState;

// Everything the window is made of beyond MainWindow itself, wired together once: the program, the screenshot tool
// and the window tests all use this, so none of them can leave a command out.
struct AssembledWindow
{
    DesignWindows design;
    CatalogEditor* editor = nullptr;
    SiteCheckCalls siteCheck;
};

// Told after the first start's set-up, so a new user knows where to begin.
inline const QString firstStartNextSteps = QStringLiteral(
    "The demo catalogue is open in the tree: look through its categories and items, or start your own shop with "
    "File > New Catalog. Help > Contents, \"Getting started\", takes you through every step from the first "
    "catalogue to the shop on the web.");

// Installs the settings pages, the editors and every command of the menus and the toolbar into window.
AssembledWindow assembleWindow(MainWindow& window, AppState& state);

// Start-up of an assembled window: the first-run set-up or the catalogue used last, the tree built for the
// catalogue in use, the title, the remembered catalogue. False when start-up fails (the program then ends).
bool startWindow(MainWindow& window, AppState& state);

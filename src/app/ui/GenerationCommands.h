#pragma once

#include <functional>

class MainWindow;
struct AppState;

// "Generate Catalog" (menu and toolbar) and "View  Local Catalog", with the run's STOP button.
// refreshTree rebuilds the catalogue tree after a run; createThumbnails is the thumbnail dialog.
void installGenerationCommands(
    MainWindow& window, AppState& state, std::function<void()> refreshTree, std::function<void()> createThumbnails);

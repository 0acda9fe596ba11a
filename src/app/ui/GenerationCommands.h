#pragma once

#include <functional>

class MainWindow;
struct AppState;

// "Generate Catalog" (menu and toolbar) and "View  Local Catalog", with the run's STOP button.
// After a run the session's treeNeedsRebuild rebuilds the catalogue tree; createThumbnails is the thumbnail dialog;
// checkSite, when given, checks the site a run created (for the WWW or not).
void installGenerationCommands(MainWindow& window, AppState& state, std::function<void()> createThumbnails,
    std::function<void(bool www)> checkSite = {});

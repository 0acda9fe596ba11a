#pragma once

#include <functional>

class MainWindow;
struct AppState;

// "Create Thumb Nails" with its dialog, made once and hidden between runs. Returns what shows the dialog without
// the catalogue guard, for the "Create Catalog" dialog's "Create Thumbs".
std::function<void()> installThumbnailCommands(MainWindow& window, AppState& state);

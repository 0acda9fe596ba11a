#pragma once

#include <functional>

struct AppState;
class Interaction;

// new: the dialog was opened blank; existing: on a stored record, or it has saved at least once.
enum class EditorMode { New, Existing };

// What the tree commands and the editors work with: the shared state, the user (asked for anew at each use,
// since the main window's Interaction may be replaced), and the window's settings tabs.
struct EditorContext
{
    AppState& state;
    std::function<Interaction&()> ui;
    std::function<void(int page)> showPage; // may be empty
};

#pragma once

#include <functional>

struct AppState;
class Interaction;

// What every settings panel works with: the shared state and the user, asked for anew at each use because the
// main window's Interaction may be replaced.
struct PanelContext
{
    AppState& state;
    std::function<Interaction&()> ui;
};

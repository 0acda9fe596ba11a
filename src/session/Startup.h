#pragma once

#include <QStringList>
#include <functional>

struct AppState;
class Interaction;

// What start-up asks of the main window; each hook may be left empty (the command line runs without a window).
struct StartupHooks
{
    std::function<void(const QStringList&)> fillSchemeList;
    std::function<void(const QStringList&)> fillShipClassLists;
    std::function<void()> recordTabWidthRatio;
    std::function<void()> showWelcome;
    std::function<void()> closeWelcome;
    std::function<void()> showMainWindow;
};

// The ship-class lists' entries: " 1" to " 10".
QStringList shipClassEntries();

// Runs start-up on state.programDir. Returns false, after showing the engine's text, when config.mdb cannot be
// opened; the program then ends.
bool startUp(AppState& state, Interaction& ui, const StartupHooks& hooks);

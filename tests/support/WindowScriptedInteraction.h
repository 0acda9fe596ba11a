#pragma once

#include "app/ui/MainWindow.h"
#include "session/AppState.h"
#include "support/ScriptedInteraction.h"

// Records like ScriptedInteraction, page switches included, and lets the window switch its tabs as it does for
// the program.
class WindowScriptedInteraction : public ScriptedInteraction
{
public:
    MainWindow* window = nullptr;

    void attach(MainWindow& shown, AppState& state)
    {
        window = &shown;
        recordPageSwitches(state); // the window's own hook, set when it was made, still switches its tabs
    }
};

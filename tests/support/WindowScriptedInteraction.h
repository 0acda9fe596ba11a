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
        state.hooks.showSettingsPage = [this](int page) {
            log << QStringLiteral("page: %1").arg(page);
            window->showSettingsPage(page);
        };
    }
};

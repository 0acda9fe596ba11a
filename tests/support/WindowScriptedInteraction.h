#pragma once

#include "app/ui/MainWindow.h"
#include "support/ScriptedInteraction.h"

// Records like ScriptedInteraction and switches the window's tabs as the real one does.
class WindowScriptedInteraction : public ScriptedInteraction
{
public:
    MainWindow* window = nullptr;
    void showSettingsPage(int index) override
    {
        ScriptedInteraction::showSettingsPage(index);
        window->showSettingsPage(index);
    }
};

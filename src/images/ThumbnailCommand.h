#pragma once

#include <functional>

struct AppState;
class Interaction;

// "Create Thumb Nails" (Tools menu, and the toolbar's thumbs button): the catalogue guard, then the "Thumb Nail
// Creation" dialog, which runs and hides itself. Without a catalogue the settings tabs go back to "Items/Cats".
void createThumbNails(AppState& state, Interaction& ui, const std::function<void()>& showDialog);

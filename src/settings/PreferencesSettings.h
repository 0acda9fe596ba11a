#pragma once

#include <optional>

struct AppState;
class Interaction;

// The "Preferences" dialog: the catalogue's "AUTOMATICALLY REFRESH TREE" setting.
class PreferencesSettings
{
public:
    // The check box's state to show, read from the catalogue. Without a catalogue there is nothing to edit: the
    // user is told so and there is no dialog.
    std::optional<bool> open(AppState& state, Interaction& ui);
    // "UPDATE": true when the dialog may close.
    bool update(AppState& state, Interaction& ui, bool refreshTree);
};

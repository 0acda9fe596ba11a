#pragma once

#include <QString>

struct AppState;
class Interaction;

// The checks every toolbar button makes before its command: with invalid paths only "new" and "open" may run
// (the others send the user to the "Paths" page); a command that may run first brings up the "Items/Cats"
// page. Returns whether the button's command should run.
bool toolbarClick(AppState& state, Interaction& ui, const QString& key);

// Whether the "Catalog Actions" menu has anything to act on.
bool catalogActionsMenuAvailable(const AppState& state);

// Opening the "Catalog Actions" menu without a catalogue tells the user to select one. Returns
// catalogActionsMenuAvailable().
bool catalogActionsMenuOpened(const AppState& state, Interaction& ui);

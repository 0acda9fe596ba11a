#pragma once

#include <QStringList>

struct AppState;
class Interaction;

// The ship-class lists' entries: " 1" to " 10".
QStringList shipClassEntries();

// Runs start-up on state.programDir, telling the window through state.events. Returns false, after showing the
// engine's text, when config.mdb cannot be opened; the program then ends.
bool startUp(AppState& state, Interaction& ui);

#pragma once

struct AppState;
class Interaction;
struct StartupHooks;

// The set-up of the first start after installation, driven by 1st.dat in the program directory.
// Returns false (doing nothing) when there is no 1st.dat.
bool runFirstRunSetup(AppState& state, Interaction& ui, const StartupHooks& hooks);

// Points every scheme's style sheets at the program directory's style folders, keeping their file names.
void fixSchemeStyleSheetPaths(AppState& state);

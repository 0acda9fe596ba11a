#pragma once

struct AppState;
class Interaction;

// The set-up of the first start after installation, driven by 1st.dat in the program directory.
// Returns false (doing nothing) when there is no 1st.dat. A file of the list that cannot be copied is reported, and
// 1st.dat is kept so that the next start does the set-up again.
bool runFirstRunSetup(AppState& state, Interaction& ui);

// Points every scheme's style sheets at the program directory's style folders, keeping their file names.
void fixSchemeStyleSheetPaths(AppState& state);

#pragma once

struct AppState;
class Interaction;

// What the editors, the tree commands and the settings panels work with: the shared state and the user. The
// window's Interaction forwards to whoever answers now, so a reference taken once stays good.
struct SessionContext
{
    AppState& state;
    Interaction& ui;
};

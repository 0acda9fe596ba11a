#pragma once

struct AppState;
class Interaction;
class SessionEvents;

// What the editors, the tree commands and the settings panels work with: the shared state, the user and where
// they tell what happened. The window's Interaction forwards to whoever answers now, so a reference taken once
// stays good. events is state.events, except for editors that work unseen (the import's), which tell no window.
struct SessionContext
{
    AppState& state;
    Interaction& ui;
    SessionEvents& events;
};

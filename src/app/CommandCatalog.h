#pragma once

#include <QString>

struct AppState;
class CliInteraction;

enum class CommandCatalog {
    Ready, // open, with valid paths
    StartFailed, // config.mdb could not be opened
    NotOpened, // the file could not be opened as a catalogue
    Refused, // the catalogue guard said no
};

// What the command-line commands do before their work: start as the program does, open catalog ("a relative name
// is taken in the program directory") as "Open Catalog" does, and run the catalogue guard. state.programDir must be
// set and seeded.
CommandCatalog openCommandCatalog(const QString& catalog, AppState& state, CliInteraction& ui);

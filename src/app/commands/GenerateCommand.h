#pragma once

#include <QString>

struct AppState;
struct CommandLine;
class CliInteraction;

// `vendra generate`: starts as the program does, opens the catalogue as "Open Catalog" does and runs a
// generation without a window. Returns the exit status: 0 site created, 1 stopped or refused, 2 a catalog file
// that cannot be opened. state.programDir must be set and seeded.
int runGenerateCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);

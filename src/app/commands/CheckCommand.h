#pragma once

struct AppState;
struct CommandLine;
class CliInteraction;

// `vendra check`: starts as the program does, opens the catalogue as "Open Catalog" does and checks its generated
// site for the target, printing the report on standard output as text or JSON. Returns the exit status: 0 no
// problems, 1 problems found (or the check refused), 2 a catalog file that cannot be opened. state.programDir must
// be set and seeded.
int runCheckCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);

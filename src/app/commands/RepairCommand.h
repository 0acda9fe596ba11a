#pragma once

struct AppState;
struct CommandLine;
class CliInteraction;

// `vendra repair`: runs "Repair Catalog File" on the given file without a window. Returns the exit status: 0 repaired,
// 1 not repaired. state.programDir must be set and seeded.
int runRepairCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);

#pragma once

struct AppState;
struct CommandLine;
class CliInteraction;

// `vendra transmit --check`: opens the catalogue as the transmit command does and checks its WWW site; missing or
// empty files and unreachable pages are printed to standard error and refuse the transmission. Returns 0 to go on,
// else the transmit command's exit status (1 refused, 2 a catalog file that cannot be opened).
int runTransmitCheck(const CommandLine& cl, AppState& state, CliInteraction& ui);

#pragma once

struct AppState;
struct CommandLine;
class CliInteraction;

inline constexpr const char* ftpPasswordVariable = "VENDRA_FTP_PASSWORD";

// `vendra transmit`: starts as the program does, opens the catalogue as "Open Catalog" does and runs one
// transmission as LOGON does, the log-on ID from the options and the password from the terminal or the
// environment. The server's replies are printed as "reply: " lines. Returns the exit status: 0 when the run
// completed or fetched the orders, 1 on any failure, 2 when there is no way to get the password.
// state.programDir must be set and seeded.
int runTransmitCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);

#pragma once

struct AppState;
struct CommandLine;
class CliInteraction;

// `vendra import`, `export`, `snapshots` and `restore` without a window. Each returns the exit status: 0 done,
// 1 refused rows or a failure. state.programDir must be set and seeded.
int runImportCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);
int runExportCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);
int runSnapshotsCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);
int runRestoreCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);

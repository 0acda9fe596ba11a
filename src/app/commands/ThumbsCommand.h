#pragma once

struct AppState;
struct CommandLine;
class CliInteraction;

// `vendra thumbs`: opens the catalogue as `vendra generate` does and makes the thumbnails without a window.
// Returns the exit status: 0 the run ended, 1 refused, 2 a catalog file that cannot be opened.
int runThumbsCommand(const CommandLine& cl, AppState& state, CliInteraction& ui);

#pragma once

#include <QString>

struct AppState;
class CliInteraction;

// What the commands without a window share: starts as the program does, opens the catalogue as "Open Catalog"
// does and runs the catalogue guard. Returns 0 when the catalogue is open with valid paths, else the exit status
// (1 refused, 2 a catalog file that cannot be opened).
int openCommandCatalog(const QString& catalog, AppState& state, CliInteraction& ui);

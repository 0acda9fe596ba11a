#pragma once

#include "tools/SiteProblem.h"

#include <optional>

struct AppState;
struct CommandLine;
class CliInteraction;
class Interaction;

// The question "Catalog Transmissions" asks when the WWW site would go out broken; followed by nothing else.
QString sendAnywayQuestion(const SiteCheckReport& report);

// Before a transmission: checks the site generated for the WWW and, when it has missing or empty files or pages no
// link reaches, asks whether to send all the same. True to go on (no such problems, or Yes); `report` receives the
// check's report when there is one.
bool confirmSiteBeforeSending(const AppState& state, Interaction& ui, std::optional<SiteCheckReport>* report = nullptr);

// `vendra transmit --check`: opens the catalogue as the transmit command does and checks its WWW site; missing or
// empty files and unreachable pages are printed to standard error and refuse the transmission. Returns 0 to go on,
// else the transmit command's exit status (1 refused, 2 a catalog file that cannot be opened).
int runTransmitCheck(const CommandLine& cl, AppState& state, CliInteraction& ui);

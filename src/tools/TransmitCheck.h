#pragma once

#include "tools/SiteProblem.h"

#include <functional>
#include <optional>

struct AppState;
class Interaction;

// The question "Catalog Transmissions" asks when the WWW site would go out broken; followed by nothing else.
QString sendAnywayQuestion(const SiteCheckReport& report);

// Before a transmission: checks the site generated for the WWW and, when it has missing or empty files or pages no
// link reaches, asks whether to send all the same. True to go on (no such problems, or Yes); false as well when
// the check was stopped (stopRequested). `report` receives the check's report when there is one.
bool confirmSiteBeforeSending(const AppState& state, Interaction& ui, std::optional<SiteCheckReport>* report = nullptr,
    const std::function<bool()>& stopRequested = {});

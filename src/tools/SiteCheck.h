#pragma once

#include "tools/SiteLayout.h"
#include "tools/SiteProblem.h"

#include <functional>
#include <optional>

struct AppState;
class Interaction;

inline const QString siteCheckCannotReadMessage
    = QStringLiteral("The site cannot be checked: the catalog's company information cannot be read.");

// Checks the catalogue's generated site for the target: walks it from its start page (SiteWalk), checks the
// catalogue (appendCatalogProblems) and, for the WWW, the paths its pages are written with. Shows "Checking Site" and
// then the number of problems in the status bar, with the busy pointer meanwhile; reports progress and lets window
// events run every few pages, ending the walk early when stopRequested says so: the report is then marked
// stopped and holds no problems. Empty, after telling the user, when no catalogue is open or its profile cannot be
// read.
std::optional<SiteCheckReport> checkSite(
    const AppState& state, Interaction& ui, SiteTarget target, const std::function<bool()>& stopRequested = {});

// The WWW settings the pages are written with: the cart path and the scripts path must be http(s) addresses, and
// the image URL must make the pictures' addresses http(s) ones.
QList<SiteProblem> wwwPathProblems(const SiteLayout& layout);

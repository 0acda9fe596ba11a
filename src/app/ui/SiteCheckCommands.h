#pragma once

#include <functional>

class CatalogEditor;
class MainWindow;
struct AppState;

struct SiteCheckCalls
{
    // After a run that created a site: the check of that site, the list shown only when it finds problems.
    std::function<void(bool www)> afterRun;
    // Before "Catalog Transmissions" opens: the check of the WWW site and, when files are missing or pages
    // unreachable, the question whether to send all the same; No shows the list and leaves the dialog shut.
    std::function<bool()> beforeTransmission;
};

// "Check Site" (Tools menu) and the "Site Check" list, whose rows open their category or item in the editor (the
// home page in its editor) or their page in the "Preview Page" window. Every check shows the window's STOP button,
// which ends it with nothing listed (and, before a transmission, nothing sent).
SiteCheckCalls installSiteCheckCommands(MainWindow& window, AppState& state, CatalogEditor& editor);

#pragma once

#include "session/SessionEvents.h"
#include "store/Database.h"
#include "store/SchemeMembers.h"

#include <QString>
#include <memory>

struct GenerationCarryOver;

// The boxes of the "Paths" page: the catalogue's current paths for the rest of the program.

struct CatalogPaths
{
    QString wwwHtmlPath; // WWW HTML path
    QString imageUrl; // image path
    QString cartPath; // cgirun path
    QString scriptPath; // script path
    QString ftpUrl;
    QString ftpDir;
    QString localHtmlPath;
    QString localImagePath;
    QString sshKey; // the private key for an SFTP log-in; empty for the password
    QString connections; // how many uploads run at once; empty for the standard number
};

// The state every command shares; one instance lives for the whole run and is passed by reference.
struct AppState
{
    QString programDir; // ends with the path separator
    QString catalogFileName; // empty while no catalogue is open
    std::unique_ptr<Database> configDb;
    std::unique_ptr<Database> catalogDb;
    bool catalogReady = false;
    bool treeChanged = false;
    int autoRefresh = 0;
    QString catalogSchemeName;
    QString startFile;
    QString newCatalogName;

    CatalogPaths paths;
    // What the last generation run left for the next one and for the page preview; only generator/ knows its
    // members (generationCarryOver()).
    std::shared_ptr<GenerationCarryOver> lastGeneration;
    // The scheme the next run and the page preview start from: the last one loaded, or the one "Catalog Scheme"
    // applied since. A load that cannot find the catalogue's scheme keeps it.
    SchemeMembers carriedScheme;

    // Telling what happened changes no state, so logic that only reads the state may tell it too.
    mutable SessionEvents events;

    // Asks the window to switch its settings tabs to a SettingsPage.
    void showSettingsPage(int page) const { Q_EMIT events.settingsPageRequested(page); }
};

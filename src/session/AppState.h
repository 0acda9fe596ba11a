#pragma once

#include "store/Database.h"

#include <QString>
#include <functional>
#include <memory>

// The eight boxes of the "Paths" page: the catalogue's current paths for the rest of the program.
struct GenerationCarryOver;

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
};

// What the logic may ask of the window around it. Each hook may be left empty: the command line has no window.
struct SessionHooks
{
    std::function<void(int page)> showSettingsPage; // switch the settings tabs to a SettingsPage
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

    SessionHooks hooks;

    void showSettingsPage(int page) const
    {
        if (hooks.showSettingsPage)
            hooks.showSettingsPage(page);
    }
};

#pragma once

#include "store/Database.h"

#include <QString>
#include <memory>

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
    bool generationRunning = false;
    QString catalogSchemeName;
    QString startFile;
    QString newCatalogName;
    double tabWidthRatio = 1.0;
};

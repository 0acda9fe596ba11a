#pragma once

#include "transmit/TransmissionChoices.h"

#include <QString>

// What the command line asks for. The executable parses it; the commands that run without a window read it.
struct CommandLine
{
    enum class Action {
        RunWindow,
        Version,
        Help,
        Generate,
        Thumbs,
        Repair,
        Transmit,
        Check,
        Import,
        Export,
        Snapshots,
        Restore,
        UsageError
    };
    Action action = Action::RunWindow;
    QString home;
    QString error; // for UsageError

    // generate, thumbs, repair, transmit and check
    QString catalog;

    // generate and check
    bool targetWww = false;
    bool itemsWithoutImages = true;
    bool createItems = true;
    bool createCategories = true;
    bool createThumbs = false;

    // check
    bool jsonFormat = false;

    // transmit
    QString user;
    QString passwordFile; // transmit: read the password from this file (only its owner may read it)
    bool checkSiteFirst = false; // --check
    TransmissionChoices transmission;
    bool sendAnyway = false; // pages missing or older than the catalogue are sent without asking
    QString sshKey; // in place of the Paths page's SSH key
    bool acceptNewHostKey = false; // an SFTP host met for the first time is trusted
    int connections = 0; // in place of the Paths page's setting; 0 for that

    // import, export, snapshots and restore
    QString file; // the item list to import, or the snapshot to restore
    bool dryRun = false;
    bool createMissingCategories = false; // import
    bool replace = false;
    bool fetchImages = false;
    QString imagesFrom;
    QString category; // export: only this category and those below it
    QString format = QStringLiteral("vendra");
    QString output; // export: empty for standard output
};

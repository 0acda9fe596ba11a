#pragma once

#include "transmit/TransmissionChoices.h"

#include <QString>

// What the command line asks for. The executable parses it; the commands that run without a window read it.
struct CommandLine
{
    enum class Action { RunWindow, Version, Help, Generate, Thumbs, Repair, Transmit, Check, UsageError };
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
};

#pragma once

#include "transmit/TransmissionChoices.h"

#include <QStringList>

// What the command line asks for. Parsing is kept apart from running so usage errors are tested alone.
struct CommandLine
{
    enum class Action { RunWindow, Version, Help, Generate, Thumbs, Repair, Transmit, UsageError };
    Action action = Action::RunWindow;
    QString home;
    QString error; // for UsageError

    // generate, thumbs, repair and transmit
    QString catalog;

    // generate
    bool targetWww = false;
    bool itemsWithoutImages = true;
    bool createItems = true;
    bool createCategories = true;
    bool createThumbs = false;

    // transmit
    QString user;
    TransmissionChoices transmission;
};

CommandLine parseCommandLine(const QStringList& arguments); // arguments without the program name
QString usageText();

#pragma once

#include "app/commands/CommandRequest.h"

#include <QStringList>

// Parsing is kept apart from running so usage errors are tested alone.
CommandLine parseCommandLine(const QStringList& arguments); // arguments without the program name
QString usageText();

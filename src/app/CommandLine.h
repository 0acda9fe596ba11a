#pragma once

#include <QStringList>

// What the command line asks for. Parsing is kept apart from running so usage errors are tested alone.
struct CommandLine
{
    enum class Action { RunWindow, Version, Help, UsageError };
    Action action = Action::RunWindow;
    QString home;
    QString error; // for UsageError
};

CommandLine parseCommandLine(const QStringList& arguments); // arguments without the program name
QString usageText();

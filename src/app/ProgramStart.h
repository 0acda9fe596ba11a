#pragma once

#include <QString>
#include <cstdio>

struct AppState;

// What both executables do before their real work.
void printTo(FILE* stream, const QString& text);

// The folder the running executable lies in.
QString executableDir(const char* argv0);

// Sets state.programDir from --home (or its fallbacks) and fills it from the shipped data found from binDir (the
// folder vendra lies in) when it is new. Prints why and returns false when that fails.
bool prepareProgramDir(AppState& state, const QString& homeOption, const QString& binDir);

#pragma once

#include <QString>

// The program directory: --home, else VENDRA_HOME, else the per-user data folder. Ends with the separator.
QString resolveProgramDir(const QString& homeOption);

// The shipped program-directory data: <exe>/../share/vendra (build tree and install alike), else the install
// prefix's share folder. Empty when neither holds config.mdb.
QString findShippedData(const QString& executableDir);

// Copies the shipped data into dir when dir does not exist or is empty, or when an earlier copy into it was stopped
// half-way. Returns false with a reason on failure; the next call then copies again.
bool seedProgramDir(const QString& dir, const QString& shippedDir, QString* error);

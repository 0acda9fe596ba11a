#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct RepairResult
{
    bool repaired = false;
    QString backupPath; // where the original was kept
    QString error; // the tool's or the engine's text when not repaired
};

// Rebuilds a damaged database file from every row SQLite can still read, keeps the damaged original beside it as a
// backup and puts the rebuilt copy in its place only once it has passed the engine's integrity check; without
// asking or telling: path must name an existing file. beforeReplace runs just before the original is moved aside
// (a connection to it must close then). The sqlite3 shell does the salvage in its safe mode, and text that would
// make it run one of its own commands is refused.
RepairResult repairDatabaseFile(
    const QString& path, const QStringList& requiredTables, const std::function<void()>& beforeReplace = {});

// True when the sqlite3 shell, fed sql, would take a line for one of its own commands: a line that begins with a
// dot where a statement starts (not inside a text, a quoted name, a comment or an unfinished statement).
bool holdsShellCommand(const QByteArray& sql);

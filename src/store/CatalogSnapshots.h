#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Database;

// Copies of a catalog file kept to undo a bad change: ct_NAME.snapshots/ beside ct_NAME.mdb holds one file per
// snapshot, named by the date and time it was taken and the reason ("20261214-063012-import.mdb"); the newest
// keptSnapshots stay, older ones are removed.
inline constexpr int keptSnapshots = 20;

struct Snapshot
{
    QString path;
    QDateTime taken;
    QString reason;
    qint64 items = -1; // -1 when the file cannot be read
    qint64 categories = -1;
    int sequence = 1; // the second and later snapshot taken within one second count on
};

// The folder of the catalogue's snapshots, ending with "/".
QString snapshotFolder(const QString& catalogPath);

// Takes a snapshot of the catalogue: through the open connection (a consistent copy, VACUUM INTO) when db is given,
// else a copy of the file as it stands (a damaged file before its repair). The file is complete on disk before it
// gets its name. Nothing and an error text on failure.
std::optional<Snapshot> takeSnapshot(
    const QString& catalogPath, Database* db, const QString& reason, QString* error, const QDateTime& now = {});

// The catalogue's snapshots, newest first, with their item and category counts.
QList<Snapshot> listSnapshots(const QString& catalogPath);

// Puts a snapshot back in place of the catalog file, which must not be open; the current file becomes a snapshot
// ("restore") first. snapshot is a path or the name of a file in the snapshot folder. False and an error text when
// it cannot be done; the catalog file is then as it was.
bool restoreSnapshot(const QString& catalogPath, const QString& snapshot, QString* error);

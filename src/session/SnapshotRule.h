#pragma once

#include <QString>

struct AppState;
class Interaction;
struct Snapshot;

// When the catalogue in use is kept as a snapshot: before an import, a repair and a delete (snapshotBefore), and
// before the first change of each day (snapshotDaily). A snapshot that cannot be taken does not stop the change;
// snapshotBefore tells it in the status bar.
void snapshotBefore(AppState& state, Interaction& ui, const QString& reason);
void snapshotDaily(AppState& state);

// While one is alive, saves make no daily snapshot of the catalogue: a change made inside a transaction (an import,
// which keeps its own snapshot first) cannot be copied from, and a dry run must leave no trace.
class DailySnapshotHold
{
public:
    explicit DailySnapshotHold(const AppState& state);
    ~DailySnapshotHold();
    DailySnapshotHold(const DailySnapshotHold&) = delete;
    DailySnapshotHold& operator=(const DailySnapshotHold&) = delete;

private:
    QString m_path;
};

// One line of the list: date and time, reason, item and category counts, file name.
QString snapshotLine(const Snapshot& snapshot);

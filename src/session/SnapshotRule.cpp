#include "session/SnapshotRule.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/Interaction.h"
#include "store/CatalogSnapshots.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// The day of the last snapshot of each catalogue this program took, so that a save asks the disk once a day.
QHash<QString, QDate>& snapshotDays()
{
    static QHash<QString, QDate> days;
    return days;
}

QSet<QString>& heldCatalogues()
{
    static QSet<QString> held;
    return held;
}

bool snapshotNow(AppState& state, const QString& reason, QString* error)
{
    const QString path = catalogFilePath(state);
    if (!takeSnapshot(path, state.catalogDb.get(), reason, error))
        return false;
    snapshotDays().insert(path, QDate::currentDate());
    return true;
}

} // namespace

DailySnapshotHold::DailySnapshotHold(const AppState& state)
    : m_path(catalogFilePath(state))
{
    heldCatalogues().insert(m_path);
}

DailySnapshotHold::~DailySnapshotHold()
{
    heldCatalogues().remove(m_path);
}

void snapshotBefore(AppState& state, Interaction& ui, const QString& reason)
{
    QString error;
    if (state.catalogDb && !snapshotNow(state, reason, &error))
        ui.status(error);
}

void snapshotDaily(AppState& state)
{
    if (!state.catalogDb)
        return;
    const QString path = catalogFilePath(state);
    if (snapshotDays().value(path) == QDate::currentDate() || heldCatalogues().contains(path))
        return;
    // Any snapshot of today will do: the day's state before its first change is kept.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-*.mdb");
    if (!QDir(snapshotFolder(path)).entryList({today}, QDir::Files).isEmpty()) {
        snapshotDays().insert(path, QDate::currentDate());
        return;
    }
    QString error; // a day's snapshot that cannot be taken does not hold up the change
    snapshotNow(state, QStringLiteral("daily"), &error);
}

QString snapshotLine(const Snapshot& s)
{
    const auto count = [](qint64 n) { return n < 0 ? QStringLiteral("?") : QString::number(n); };
    return QStringLiteral("%1  %2  %3 items  %4 categories  %5")
        .arg(s.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), s.reason.leftJustified(15), count(s.items),
            count(s.categories), QFileInfo(s.path).fileName());
}

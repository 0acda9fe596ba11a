/*
 * Runs "Repair Catalog File": snapshots the chosen file, lets repairDatabaseFile rebuild it while
 * the busy pointer shows, and opens the connection again when the chosen file was the catalogue in
 * use. The callback given to repairDatabaseFile closes that connection when it is called; the
 * connection is opened again only if it was closed, and the parent lists and tree are refreshed
 * only if it is open afterwards.
 */
#include "session/CatalogRepair.h"

#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/Interaction.h"
#include "store/CatalogSchema.h"
#include "store/CatalogSnapshots.h"
#include "store/Database.h"
#include "store/DatabaseRepair.h"

#include <QFileInfo>

namespace {

bool sameFile(const QString& a, const QString& b)
{
    // Canonical paths make two spellings of one file compare equal; a file that does not exist
    // gives an empty canonical path, which never counts as a match.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool repairCatalogFile(AppState& state, Interaction& ui)
{
    const std::optional<QString> chosen = ui.chooseFile(state.programDir, catalogFileFilter);
    if (!chosen || chosen->isEmpty())
        return false;

    const bool inUse = state.catalogDb && sameFile(state.catalogDb->path(), *chosen);
    // The path is kept now because catalogDb may be reset inside the repair callback.
    const QString inUsePath = inUse ? state.catalogDb->path() : QString();
    // The damaged file as it stands, among the catalogue's snapshots.
    QString snapshotError;
    // A failed snapshot only goes to the status line; the repair still goes on.
    if (!takeSnapshot(*chosen, nullptr, QStringLiteral("repair"), &snapshotError))
        ui.status(snapshotError);
    RepairResult result;
    QString reopenError;
    {
        const BusyPointer busy(ui);
        // The connection of the catalogue in use would go on reading the original, now the backup.
        result = repairDatabaseFile(*chosen, catalogTables(), [&] {
            if (inUse)
                state.catalogDb.reset();
        });
        if (inUse && !state.catalogDb) {
            try {
                state.catalogDb = openCatalogFile(inUsePath);
            } catch (const DatabaseError& error) {
                reopenError = error.text();
            }
        }
    }
    if (!result.repaired) {
        ui.info(result.error);
        return false;
    }
    ui.status(QStringLiteral("The damaged file was kept as ") + result.backupPath);
    ui.info(QStringLiteral("File Repaired!"));
    if (!reopenError.isEmpty())
        ui.info(reopenError);
    if (inUse && state.catalogDb) {
        Q_EMIT state.events.parentListsNeedRefill();
        Q_EMIT state.events.treeNeedsRebuild(false);
    }
    return true;
}

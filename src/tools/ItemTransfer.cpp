/*
 * Runs three window commands through Interaction, and each one ends with a message when no
 * catalogue is open. Import makes a dry run with replacement allowed and turns its refusals and
 * picture notes into questions. It repeats the dry run if an answer changed the options, asks
 * about replacements and the report, and only then imports with the same options. Export asks for
 * a column set and a file, builds the CSV and writes it. Restore lists the catalogue's snapshots,
 * asks for one, releases the open database, restores the file and reopens the catalogue.
 */
#include "tools/ItemTransfer.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/Interaction.h"
#include "session/SnapshotRule.h"
#include "store/CatalogSnapshots.h"
#include "store/FileCopy.h"
#include "tools/ItemExport.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString noCatalog = QStringLiteral("You must select a Catalog First!");

// True when some refused row's reason begins with start, so a reason with more text after that
// prefix still counts; false for an empty list.
bool anyRefusal(const ImportReport& report, const QString& start)
{
    return std::any_of(
        report.refused.begin(), report.refused.end(), [&](const RefusedRow& r) { return r.reason.startsWith(start); });
}

// Matches anywhere in a note, unlike the prefix test of anyRefusal.
bool anyNote(const ImportReport& report, const QString& part)
{
    return std::any_of(
        report.imageNotes.begin(), report.imageNotes.end(), [&](const QString& n) { return n.contains(part); });
}

} // namespace

void importItemsInWindow(AppState& state, Interaction& ui)
{
    if (!state.catalogDb) {
        ui.info(noCatalog);
        return;
    }
    const std::optional<QString> chosen
        = ui.chooseFile(state.programDir, QStringLiteral("Item Lists (*.csv *.txt);;All Files (*)"));
    // A cancelled or empty choice ends the command without a message.
    if (!chosen || chosen->isEmpty())
        return;

    ImportOptions options;
    // Every run until the confirmation is a dry run, so declining any question below leaves the
    // catalogue unchanged.
    options.dryRun = true;
    options.replace = true; // the dry run shows the replacements, which are asked about below
    ImportReport report = importItems(state, ui, *chosen, options);
    if (!report.failure.isEmpty()) {
        ui.info(report.failure);
        return;
    }
    // Set only when an answer added an option, so the file is run a second time only when the
    // options changed.
    bool again = false;
    if (anyRefusal(report, QStringLiteral("Category Does not Exist!"))
        && ui.ask(QStringLiteral("Some categories of the file do not exist. Create them, with their parent "
                                 "categories?"))) {
        options.createCategories = true;
        again = true;
    }
    if (anyNote(report, QStringLiteral(": not fetched"))
        && ui.ask(QStringLiteral("Some pictures are given as web addresses. Fetch them into the image folder?"))) {
        options.fetchImages = true;
        again = true;
    }
    if (again)
        report = importItems(state, ui, *chosen, options);
    // Uses the latest dry run's report: 3 replaced rows ask "3 rows would replace an item of the
    // same number", and declining ends the command.
    if (!report.replacedRows.isEmpty()
        && !ui.ask(QStringLiteral("%1 rows would replace an item of the same number. Replace them?")
                       .arg(report.replacedRows.size())))
        return;
    const QString heading = report.ok()
        ? QStringLiteral("Nothing has been changed yet. Import these rows?")
        : QStringLiteral("Some rows are refused; nothing can be imported until the file is corrected.");
    // The import button is enabled only for an ok report, and a report that is not ok ends the
    // command even if the dialog returns true.
    if (!ui.confirmReport(QStringLiteral("Import Items"), heading, report.text(), QStringLiteral("Import"), report.ok())
        || !report.ok())
        return;

    // The real import reuses the options set by the answers above.
    options.dryRun = false;
    const ImportReport done = importItems(state, ui, *chosen, options);
    if (!done.imported) {
        ui.info(done.text());
        return;
    }
    // Counts both kinds of row: 5 added and 2 replaced show "7 items imported."
    ui.info(QStringLiteral("%1 items imported.").arg(done.addedRows.size() + done.replacedRows.size()));
    Q_EMIT state.events.treeNeedsRebuild(false);
}

void exportItemsInWindow(AppState& state, Interaction& ui)
{
    if (!state.catalogDb) {
        ui.info(noCatalog);
        return;
    }
    const std::optional<QString> name = ui.prompt(
        QStringLiteral("Column set: vendra (every field), shopify or woocommerce"), QStringLiteral("Export Items"));
    if (!name)
        return;
    // A blank answer means vendra; otherwise the trimmed, lower-cased name is looked up, so "
    // Shopify " finds shopify.
    const std::optional<ColumnSet> set
        = columnSetFromName(name->trimmed().isEmpty() ? QStringLiteral("vendra") : name->trimmed().toLower());
    if (!set) {
        ui.info(QStringLiteral("The column set must be vendra, shopify or woocommerce."));
        return;
    }
    std::optional<QString> file
        = ui.prompt(QStringLiteral("File to write the items to:"), QStringLiteral("Export Items"));
    if (!file || file->trimmed().isEmpty())
        return;
    QString path = file->trimmed();
    // A relative name is joined to programDir by plain concatenation.
    if (QFileInfo(path).isRelative())
        path = state.programDir + path;
    QString error;
    // The CSV is built before the overwrite question, so an export error is shown without asking
    // about the file.
    const std::optional<QByteArray> csv = exportItems(*state.catalogDb, *set, {}, &error);
    if (!csv) {
        ui.info(error);
        return;
    }
    if (QFileInfo::exists(path) && !ui.ask(path + QStringLiteral(" exists. Replace it?")))
        return;
    if (!writeFileReplacing(path, *csv, &error)) {
        ui.info(cannotWriteMessage(path, error));
        return;
    }
    ui.info(QStringLiteral("Items exported to ") + path);
}

void restoreSnapshotInWindow(AppState& state, Interaction& ui)
{
    if (!state.catalogDb) {
        ui.info(noCatalog);
        return;
    }
    const QString catalog = catalogFilePath(state);
    const QList<Snapshot> snapshots = listSnapshots(catalog);
    if (snapshots.isEmpty()) {
        ui.info(QStringLiteral("This catalogue has no snapshots yet."));
        return;
    }
    QStringList lines;
    // Numbered from 1 for the user; n - 1 below maps the answer back to the list.
    for (qsizetype i = 0; i < snapshots.size(); ++i)
        lines << QStringLiteral("%1.  ").arg(i + 1) + snapshotLine(snapshots[i]);
    const std::optional<QString> answer
        = ui.prompt(lines.join(u'\n') + QStringLiteral("\n\nNumber of the snapshot to put back:"),
            QStringLiteral("Restore Snapshot"));
    if (!answer)
        return;
    bool ok = false;
    const int n = answer->trimmed().toInt(&ok);
    // Anything that is not a whole number, or lies outside 1 to the number of snapshots, is
    // refused with the answer as typed.
    if (!ok || n < 1 || n > snapshots.size()) {
        ui.info(QStringLiteral("No such snapshot: ") + *answer);
        return;
    }
    const Snapshot& chosen = snapshots[n - 1];
    if (!ui.ask(QStringLiteral("Put back the snapshot of %1 (%2)? The catalogue as it is now is kept as a snapshot "
                               "first.")
                    .arg(chosen.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), chosen.reason)))
        return;
    const QString snapshot = chosen.path;
    // The open database is released before the catalogue file is restored, and useCatalogFile
    // below opens it again.
    state.catalogDb.reset();
    QString error;
    const bool restored = restoreSnapshot(catalog, snapshot, &error);
    // Opened again either way: the file is the snapshot, or as it was.
    useCatalogFile(state, ui, catalog, true);
    if (!restored)
        ui.info(error);
    else
        ui.info(QStringLiteral("Snapshot restored."));
}

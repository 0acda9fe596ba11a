/*
 * Four item commands that run without a window. Import reads an item list into the opened
 * catalogue and prints its report. Export writes the catalogue's items as CSV to a file or to
 * standard output. Snapshots lists the catalogue's snapshots, and restore puts one back. Import
 * goes through the shared catalogue opener. The other three resolve the catalogue path themselves
 * and work on the file directly. Messages go through ui.info; results go to standard output.
 */
#include "app/commands/ItemsCommands.h"

#include "app/commands/CommandRequest.h"
#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"
#include "session/SnapshotRule.h"
#include "store/CatalogSnapshots.h"
#include "store/Database.h"
#include "store/FileCopy.h"
#include "tools/ItemExport.h"
#include "tools/ItemImport.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

QString catalogPath(const CommandLine& cl, const AppState& state)
{
    // A relative catalogue name is joined to programDir by plain concatenation, so programDir must
    // end with a separator: a programDir of /home/v/ and shop.cat give /home/v/shop.cat.
    return QDir::cleanPath(QFileInfo(cl.catalog).isAbsolute() ? cl.catalog : state.programDir + cl.catalog);
}

void print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The output is written as raw UTF-8 bytes and flushed at once, so each line is out before the
    // command goes on.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int runImportCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    // The path is resolved against the working directory now, before the catalogue opener runs and
    // could change it.
    const QString items = QFileInfo(cl.file).absoluteFilePath();
    // Any refusal from the opener gives 1 here, including a catalogue that cannot be opened, which
    // generate reports as 2.
    if (openCommandCatalog(cl.catalog, state, ui) != 0)
        return 1;
    ImportOptions options;
    options.dryRun = cl.dryRun;
    options.createCategories = cl.createMissingCategories;
    options.replace = cl.replace;
    options.fetchImages = cl.fetchImages;
    options.imagesFrom = cl.imagesFrom.isEmpty() ? QString() : QFileInfo(cl.imagesFrom).absoluteFilePath();
    // Asked once in the window; the command line's options are its answer.
    ui.answers.insert(imageCopyQuestion, true);
    const ImportReport report = importItems(state, ui, items, options);
    print(report.text() + u'\n');
    return report.ok() ? 0 : 1;
}

int runExportCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    const QString path = catalogPath(cl, state);
    std::unique_ptr<Database> db;
    try {
        db = Database::open(path, catalogTables());
    } catch (const DatabaseError& e) {
        ui.info(e.text());
        return 1;
    }
    QString error;
    const std::optional<QByteArray> csv
        = exportItems(*db, columnSetFromName(cl.format).value_or(ColumnSet::Vendra), cl.category, &error);
    if (!csv) {
        ui.info(error);
        return 1;
    }
    if (cl.output.isEmpty()) {
        // Success needs every byte written and the flush to succeed, so a closed pipe or a full
        // disk gives status 1.
        const bool ok = std::fwrite(csv->constData(), 1, size_t(csv->size()), stdout) == size_t(csv->size())
            && std::fflush(stdout) == 0;
        return ok ? 0 : 1;
    }
    if (!writeFileReplacing(cl.output, *csv, &error)) {
        ui.info(cannotWriteMessage(cl.output, error));
        return 1;
    }
    return 0;
}

int runSnapshotsCommand(const CommandLine& cl, AppState& state, CliInteraction&)
{
    // An empty snapshot list prints nothing and still returns 0.
    for (const Snapshot& s : listSnapshots(catalogPath(cl, state)))
        print(snapshotLine(s) + u'\n');
    return 0;
}

int runRestoreCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    QString error;
    if (!restoreSnapshot(catalogPath(cl, state), cl.file, &error)) {
        ui.info(error);
        return 1;
    }
    ui.info(QStringLiteral("Snapshot restored: ") + cl.file);
    return 0;
}

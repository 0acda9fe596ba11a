/*
 * Runs a thumbnail pass over every item. It loads the image names, makes sure the thumbs folder
 * exists and builds one shared ThumbnailSources. Worker threads then produce outcomes, which the
 * calling thread takes in item order, stores, counts and shows, pumping events so that STOP is
 * seen between items. reportThumbnailRun turns the summary into a status line and, when something
 * failed, a message.
 */
#include "images/ThumbnailRun.h"

#include "images/DecodeBudget.h"
#include "images/JpegHeader.h"
#include "images/OrderedWorkers.h"
#include "images/ThumbnailMaker.h"
#include "session/AppState.h"
#include "session/Interaction.h"
#include "session/RunPacer.h"
#include "store/FileCopy.h"
#include "store/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>
#include <optional>

namespace {

// The `image` field of every item, in the table's stored order; nothing when the table cannot be read.
std::optional<QStringList> itemImageNames(AppState& state)
{
    if (!state.catalogDb)
        return std::nullopt;
    try {
        // rowid order gives the same item order as the table, and the stored files and shown names
        // follow that order.
        QSqlQuery q = state.catalogDb->run(QStringLiteral("SELECT \"image\" FROM \"Items\" ORDER BY rowid"));
        QStringList names;
        while (q.next())
            names << (q.value(0).isNull() ? QString() : q.value(0).toString());
        return names;
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

// A limit as the scheme holds it, a number that may have a fraction or be out of range.
int limitOf(double value)
{
    // Example: 120.7 gives 120, while 0.5, 5000 or a NaN give 0. A 0 makes the limits invalid, so
    // every item is passed over instead of failing.
    return value >= 1 && value <= maxThumbnailLimit ? int(value) : 0;
}

// Replaces the thumbnail only when it could be written in place: a read-only file (or a folder of that name) stays,
// and so does everything behind a thumbs folder that is a link to another place.
bool storeThumbnail(const QString& path, const QByteArray& bytes, QString* error)
{
    // Checks the file's folder, the thumbs folder itself, so a linked thumbs folder blocks every
    // write in it.
    if (isLinkLeavingItsFolder(QFileInfo(path).path())) {
        *error = QStringLiteral("the thumbs folder is a link to another place");
        return false;
    }
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        *error = QStringLiteral("it is not a file");
        return false;
    }
    if (existing.exists() && !existing.isWritable()) {
        *error = QStringLiteral("it is read-only");
        return false;
    }
    return writeFileReplacing(path, bytes, error);
}

// A catalogue whose image folder the user chose has no "thumbs" folder yet: the pages would show broken pictures.
QString makeThumbsFolder(const QString& imageFolder)
{
    const QString folder = imageFolder + QStringLiteral("thumbs");
    // Nothing needs creating when thumbs already exists. It is not created when the image folder
    // is empty or missing, since writes there fail per item.
    if (QFileInfo(folder).isDir() || imageFolder.isEmpty() || !QFileInfo(imageFolder).isDir())
        return {};
    if (QDir().mkdir(folder))
        return {};
    return cannotWriteMessage(folder, QStringLiteral("the folder cannot be created"));
}

} // namespace

void reportThumbnailRun(const ThumbnailRunSummary& summary, Interaction& ui)
{
    ui.status(QStringLiteral("THUMBNAILS MADE: %1, UNCHANGED: %2").arg(summary.written).arg(summary.kept));
    if (summary.failed == 0)
        return;
    // Example: with 3 failures the message is the first one's text followed by "2 more thumbnails
    // could not be written."
    QString text = summary.firstFailure;
    if (summary.failed > 1)
        text += QStringLiteral("\n%1 more thumbnails could not be written.").arg(summary.failed - 1);
    ui.info(text);
}

ThumbnailRunSummary ThumbnailRun::run(AppState& state, Interaction& ui, SchemeThumbnailSize size)
{
    ThumbnailRunSummary summary;
    m_running = true;
    const std::optional<QStringList> names = itemImageNames(state);
    // A table that cannot be read ends the run silently, while an empty table tells the user there
    // are no items.
    if (!names || names->isEmpty()) {
        if (names)
            ui.info(noItemsMessage);
        m_running = false;
        return summary;
    }
    summary.items = int(names->size());

    ThumbnailSources sources;
    sources.imageFolder = state.paths.localImagePath;
    // Without a thumbs folder no item could be stored, so every item counts as failed under the
    // one folder message.
    if (const QString problem = makeThumbsFolder(sources.imageFolder); !problem.isEmpty()) {
        summary.failed = summary.items;
        summary.firstFailure = problem;
        m_running = false;
        reportThumbnailRun(summary, ui);
        return summary;
    }
    sources.limits = {limitOf(size.width), limitOf(size.height)};
    // When nogifs.jpg cannot be read this stays null, and gifOutcome then passes GIF items over
    // instead of showing them.
    sources.noGifThumbnail = thumbnailOfFile(state.programDir + QStringLiteral("nogifs.jpg"), sources.limits);
    sources.keepCurrent = keepCurrent;
    // Without a show callback, kept thumbnails are not read back from disk.
    sources.wantPreview = bool(show);
    // A single budget bounds decoding across all workers; it and sources live on this frame and
    // are captured by reference.
    DecodeBudget budget(maxDecodeBytes);
    sources.budget = &budget;

    // A negative value means one worker per core, never fewer than 1.
    const int workerCount = threads >= 0 ? threads : std::max(1, QThread::idealThreadCount());
    const QStringList& list = *names;
    OrderedWorkers<ThumbnailOutcome> workers(
        summary.items, workerCount, [&sources, &list](int i) { return makeThumbnail(sources, list[i]); });

    RunPacer pacer;
    int done = 0;
    // m_running is checked before each item, so stop() lets the item in hand finish and then ends
    // the loop.
    for (; done < summary.items && m_running; ++done) {
        std::optional<ThumbnailOutcome> outcome;
        // take waits in 20 ms slices and pumps events between them, so the window repaints and
        // STOP is clicked while a worker is still busy.
        while (!(outcome = workers.take(done, std::chrono::milliseconds(20))))
            ui.pumpEvents();
        const QString& name = list[done];
        switch (outcome->kind) {
        case ThumbnailOutcome::Kind::PassedOver:
            break;
        case ThumbnailOutcome::Kind::Made:
            // An empty file means a non-.jpg name: it is shown but nothing is written.
            if (!outcome->file.isEmpty()) {
                const QString path = thumbnailFilePath(sources.imageFolder, name);
                QString error;
                if (storeThumbnail(path, outcome->file, &error)) {
                    ++summary.written;
                } else if (summary.failed++ == 0) {
                    summary.firstFailure = cannotWriteMessage(path, error);
                }
            }
            break;
        case ThumbnailOutcome::Kind::Kept:
            ++summary.kept;
            break;
        case ThumbnailOutcome::Kind::Gif:
            break;
        }
        // Made, Kept and Gif all count as shown, including a Made item with no file.
        if (outcome->kind != ThumbnailOutcome::Kind::PassedOver) {
            ++summary.shown;
            if (show)
                show(outcome->preview, name);
        }
        if (pacer.due())
            ui.progress(done + 1, summary.items);
        ui.pumpEvents();
    }
    // done falls short of items only when STOP ended the loop.
    summary.stopped = done < summary.items;
    m_running = false;
    ui.progress(0, 0);
    reportThumbnailRun(summary, ui);
    return summary;
}

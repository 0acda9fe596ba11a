/*
 * Keeps dated copies of a catalog file in a folder beside it and puts one back on request.
 * takeSnapshot writes a new copy, either through VACUUM INTO on an open connection or as a plain
 * file copy, and then prunes the folder. Pruning goes through listSnapshots, which parses each
 * file name back into a Snapshot and sorts the list newest first. The name format that
 * takeSnapshot writes and fromFileName parses must stay in step. restoreSnapshot holds the chosen
 * copy aside before it snapshots the current file.
 */
#include "store/CatalogSnapshots.h"

#include "store/Database.h"
#include "store/FileCopy.h"
#include "store/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The stamp is fifteen characters long, and fromFileName relies on that when it cuts the name
// apart.
const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// Whether the file's content reached the disk.
bool flushFile(const QString& path)
{
    // Opened read-only, because fsync needs only a descriptor; O_CLOEXEC keeps the descriptor out
    // of any child process.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::optional<Snapshot> fromFileName(const QString& folder, const QString& fileName)
{
    // Twenty characters is the 15-character stamp, the dash and ".mdb" with an empty reason; a
    // shorter name cannot be a snapshot.
    if (!fileName.endsWith(QLatin1String(".mdb")) || fileName.size() < 20)
        return std::nullopt;
    const QDateTime taken = QDateTime::fromString(fileName.left(15), stampFormat);
    // A stamp that is not a real date and time fails to parse, so other files in the folder are
    // skipped.
    if (!taken.isValid() || fileName[15] != u'-')
        return std::nullopt;
    // The reason lies between the dash and ".mdb". For "20261214-063012-import~2.mdb" this gives
    // "import~2", which splits into sequence 2 and reason "import".
    QString reason = fileName.mid(16, fileName.size() - 20);
    // A second snapshot within the same second carries "~N" after its reason.
    const int sequence = std::max(1, reason.section(u'~', 1, 1).toInt());
    reason = reason.section(u'~', 0, 0);
    Snapshot snapshot {folder + fileName, taken, reason};
    snapshot.sequence = sequence;
    return snapshot;
}

void removeOldSnapshots(const QString& catalogPath)
{
    const QList<Snapshot> all = listSnapshots(catalogPath);
    // The list is newest first, so every entry from index keptSnapshots on is older than the kept
    // ones. With 23 files, indexes 20 to 22 are removed.
    for (qsizetype i = keptSnapshots; i < all.size(); ++i)
        QFile::remove(all[i].path);
}

} // namespace

QString snapshotFolder(const QString& catalogPath)
{
    const QFileInfo info(catalogPath);
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        base.chop(4);
    return info.absolutePath() + u'/' + base + QStringLiteral(".snapshots/");
}

std::optional<Snapshot> takeSnapshot(
    const QString& catalogPath, Database* db, const QString& reason, QString* error, const QDateTime& now)
{
    const QString folder = snapshotFolder(catalogPath);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Cannot make the folder ") + folder;
        return std::nullopt;
    }
    // The default, an invalid now, means the current time; a valid now is used as given.
    const QDateTime taken = now.isValid() ? now : QDateTime::currentDateTime();
    const QString stem = taken.toString(stampFormat) + u'-' + reason;
    // Snapshots of one second are told apart, and ordered, by a count after the reason.
    const qsizetype sameSecond
        = QDir(folder).entryList({taken.toString(stampFormat) + QStringLiteral("-*.mdb")}, QDir::Files).size();
    // n starts at the count of files already stamped with this second, plus one. With none, n is 1
    // and the plain name stays. With two there already, the loop tries "~3" and counts on while
    // that name is taken.
    QString name = stem + QStringLiteral(".mdb");
    for (qsizetype n = sameSecond + 1;
         n > 1 && (name == stem + QStringLiteral(".mdb") || QFileInfo::exists(folder + name)); ++n)
        name = stem + QStringLiteral("~%1.mdb").arg(n);
    const QString path = folder + name;
    const QString temporary = folder + QStringLiteral("taking.tmp");
    // A leftover from an interrupted take is removed first, so VACUUM INTO finds no file in its
    // way.
    QFile::remove(temporary);
    if (db) {
        try {
            // The target path is bound as a parameter, so a folder name holding quotes needs no
            // escaping.
            db->run(QStringLiteral("VACUUM INTO ?"), {temporary});
        } catch (const DatabaseError& e) {
            QFile::remove(temporary);
            *error = QStringLiteral("The snapshot could not be taken: ") + e.text();
            return std::nullopt;
        }
        // Each step runs only if the one before it succeeded. On any failure the temporary file is
        // removed.
        if (!flushFile(temporary) || !QFile::rename(temporary, path) || !flushFolder(folder)) {
            QFile::remove(temporary);
            *error = QStringLiteral("The snapshot could not be written to ") + folder;
            return std::nullopt;
        }
    } else if (!copyFileReplacing(catalogPath, path, error)) {
        return std::nullopt;
    }
    // Pruning runs after the new file is named, so the new file counts toward the kept ones.
    removeOldSnapshots(catalogPath);
    // The name is parsed back rather than built, so the returned Snapshot matches what
    // listSnapshots gives, except that its counts stay -1.
    return fromFileName(folder, name);
}

QList<Snapshot> listSnapshots(const QString& catalogPath)
{
    const QString folder = snapshotFolder(catalogPath);
    QList<Snapshot> snapshots;
    // Sorting names in reverse puts newer stamps first. But "~10" sorts below "~2" as text, so the
    // stable_sort below orders by time and sequence.
    const QStringList names
        = QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString& name : names) {
        std::optional<Snapshot> s = fromFileName(folder, name);
        if (!s)
            continue;
        try {
            // Only Items is required to open. A count that cannot be read stays -1, and the
            // snapshot is still listed and so still pruned in turn.
            const std::unique_ptr<Database> db = Database::open(s->path, {QStringLiteral("Items")});
            s->items = rowCount(*db, QStringLiteral("Items"));
            s->categories = rowCount(*db, QStringLiteral("Categories"));
        } catch (const DatabaseError&) { }
        snapshots.append(*s);
    }
    std::stable_sort(snapshots.begin(), snapshots.end(), [](const Snapshot& a, const Snapshot& b) {
        // Later time first, then the higher sequence first within one second.
        return a.taken != b.taken ? a.taken > b.taken : a.sequence > b.sequence;
    });
    return snapshots;
}

bool restoreSnapshot(const QString& catalogPath, const QString& snapshot, QString* error)
{
    QString source = snapshot;
    // A bare name means a file in the snapshot folder; anything with a slash is taken as a path.
    if (!source.contains(u'/'))
        source = snapshotFolder(catalogPath) + source;
    if (!QFileInfo(source).isFile()) {
        *error = QStringLiteral("No such snapshot: ") + snapshot;
        return false;
    }
    try {
        // The temporary connection closes at once. Opening it only proves the copy is a database
        // with both tables, before anything changes.
        Database::open(source, {QStringLiteral("Items"), QStringLiteral("Categories")});
    } catch (const DatabaseError& e) {
        *error = QStringLiteral("The snapshot cannot be read: ") + e.text();
        return false;
    }
    // The file in place now is kept the same way, so a restore can be undone.
    std::unique_ptr<Database> current;
    try {
        // A current file that cannot be opened leaves current null, and takeSnapshot then copies
        // that file as it stands.
        current = Database::open(catalogPath);
    } catch (const DatabaseError&) { }
    const QString keptSource = source; // the list is pruned below; the chosen file must outlive it
    QString copyError;
    // restoring.tmp does not end in ".mdb", so listing and pruning pass over the held copy.
    const QString hold = snapshotFolder(catalogPath) + QStringLiteral("restoring.tmp");
    if (!copyFileReplacing(keptSource, hold, &copyError)) {
        *error = QStringLiteral("The snapshot could not be read: ") + copyError;
        return false;
    }
    const std::optional<Snapshot> before = takeSnapshot(catalogPath, current.get(), QStringLiteral("restore"), error);
    // The connection is closed before the file is overwritten.
    current.reset();
    // A failed snapshot stops the restore only when there is a catalog file to lose. With no file
    // in place, the restore goes ahead.
    if (!before && QFileInfo::exists(catalogPath)) {
        QFile::remove(hold);
        return false;
    }
    // The held copy is removed whether or not the copy succeeded.
    const bool ok = copyFileReplacing(hold, catalogPath, error);
    QFile::remove(hold);
    return ok;
}

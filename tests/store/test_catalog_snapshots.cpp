/*
 * Tests of catalogue snapshots. A snapshot copies the catalogue into a folder beside it, under a
 * name made from the date, time and reason. Snapshots are listed newest first with their item and
 * category counts, pruned to keptSnapshots, and can be restored by file name. The fixture works on
 * ct_shop.mdb, a copy of the demo catalogue, and at() gives fixed times on one day, so file names
 * and ordering are predictable.
 */
#include "store/CatalogSnapshots.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/QtStream.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Snapshots : public ::testing::Test
{
    TestHome home;
    QString catalog = home.file(QStringLiteral("ct_shop.mdb"));

    Snapshots()
    {
        QFile::copy(home.file(QStringLiteral("ct_demo.mdb")), catalog);
        // Makes the copy readable and writable by its owner, whatever permissions the source file
        // carried.
        QFile::setPermissions(catalog, QFile::ReadOwner | QFile::WriteOwner);
    }

    static QDateTime at(int minute) { return QDateTime(QDate(2026, 12, 14), QTime(6, minute, 0)); }
};

TEST_F(Snapshots, AreTakenListedAndPruned)
{
    std::unique_ptr<Database> db = Database::open(catalog);
    const qint64 items = rowCount(*db, QStringLiteral("Items"));
    QString error;
    const std::optional<Snapshot> first = takeSnapshot(catalog, db.get(), QStringLiteral("import"), &error, at(0));
    ASSERT_TRUE(first) << error;
    // The name has the form yyyyMMdd-hhmmss-reason: 6:00:00 on the fixed day with reason import.
    EXPECT_EQ(first->path, home.file(QStringLiteral("ct_shop.snapshots/20261214-060000-import.mdb")));
    // Two in one second keep apart; a file copy serves when no connection is given.
    ASSERT_TRUE(takeSnapshot(catalog, db.get(), QStringLiteral("delete"), &error, at(0)));
    db->run(QStringLiteral("DELETE FROM Items"));
    ASSERT_TRUE(takeSnapshot(catalog, nullptr, QStringLiteral("repair"), &error, at(1)));

    // Newest first: the repair snapshot taken at minute 1 comes first. It was copied after the
    // delete, so it counts no items. The import snapshot comes last with the original counts.
    const QList<Snapshot> list = listSnapshots(catalog);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].reason, QStringLiteral("repair"));
    EXPECT_EQ(list[0].items, 0);
    EXPECT_EQ(list[2].reason, QStringLiteral("import"));
    EXPECT_EQ(list[2].items, items);
    EXPECT_GT(list[2].categories, 0);
    EXPECT_EQ(list[2].taken, at(0));

    // 28 more daily snapshots make 31 in all. Only keptSnapshots remain, both in the list and in
    // the folder, and the oldest survivor is minute 10.
    for (int minute = 2; minute < 30; ++minute)
        ASSERT_TRUE(takeSnapshot(catalog, db.get(), QStringLiteral("daily"), &error, at(minute)));
    const QList<Snapshot> kept = listSnapshots(catalog);
    EXPECT_EQ(kept.size(), keptSnapshots);
    EXPECT_EQ(kept.last().taken, at(10));
    EXPECT_EQ(QDir(snapshotFolder(catalog)).entryList(QDir::Files).size(), keptSnapshots);
}

TEST_F(Snapshots, RestorePutsOneBackAndKeepsTheCurrentFile)
{
    QString error;
    {
        std::unique_ptr<Database> db = Database::open(catalog);
        ASSERT_TRUE(takeSnapshot(catalog, db.get(), QStringLiteral("import"), &error, at(0)));
        db->run(QStringLiteral("DELETE FROM Items"));
    }
    const Snapshot chosen = listSnapshots(catalog).value(0);
    // Restore takes the bare file name of a listed snapshot, not its full path.
    ASSERT_TRUE(restoreSnapshot(catalog, QFileInfo(chosen.path).fileName(), &error)) << error;
    std::unique_ptr<Database> db = Database::open(catalog);
    EXPECT_EQ(rowCount(*db, QStringLiteral("Items")), chosen.items);
    const QList<Snapshot> list = listSnapshots(catalog);
    ASSERT_EQ(list.size(), 2);
    // Restoring first snapshots the current file under the reason restore, so the emptied
    // catalogue can still be recovered.
    EXPECT_EQ(list[0].reason, QStringLiteral("restore"));
    EXPECT_EQ(list[0].items, 0); // the file as it stood before the restore

    // Neither a snapshot name that does not exist nor a file that is not a database may change a
    // single byte of the catalogue.
    const QByteArray now = readBytes(catalog);
    EXPECT_FALSE(restoreSnapshot(catalog, QStringLiteral("20990101-000000-none.mdb"), &error));
    writeBytes(snapshotFolder(catalog) + QStringLiteral("20250101-000000-junk.mdb"), "not a database");
    EXPECT_FALSE(restoreSnapshot(catalog, QStringLiteral("20250101-000000-junk.mdb"), &error));
    EXPECT_EQ(readBytes(catalog), now);
}

} // namespace

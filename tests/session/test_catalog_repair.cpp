/*
 * Exercises repairCatalogFile end to end on a real catalogue file. Each fixture copies the
 * template catalogue, fills Items with 3000 rows and may corrupt some of its pages. A
 * ScriptedInteraction then answers the file choice and records every message. The tests check the
 * message shown, the backup files left beside the catalogue, which rows come back and the
 * reopening of a catalogue already in use. They also check that an unrepairable file, or one whose
 * dump holds a shell command, is refused and left untouched, and that a symlinked file is repaired
 * at its target. A last test covers holdsShellCommand on its own, with hand-written SQL texts.
 */
#include "session/AppState.h"
#include "session/CatalogRepair.h"
#include "store/DatabaseRepair.h"
#include "store/Tables.h"
#include "support/DamagedCatalog.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Enough rows that Items spans many leaf pages; damageItemPages expects more than 20 of them.
constexpr int itemCount = 3000;
// Turns a SQLite page number into a byte offset, so it must equal the template's page size or the
// overwrite misses the pages that dbstat reported.
constexpr int pageSize = 4096;

// Builds a text from i alone, so every recovered row can be checked against its own number. For
// example, i = 27 gives "Item 27; " followed by 150 'b' (27 % 26 = 1), 159 characters, and such
// long rows fill pages quickly.
QString descriptionOf(int i)
{
    return QStringLiteral("Item %1; ").arg(i) + QString(150, QChar(u'a' + i % 26));
}

class CatalogRepair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests skip rather than fail when the sqlite3 shell is absent.
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 shell is not installed";
        state.programDir = home.path();
        file = home.file(QStringLiteral("ct_shop.mdb"));
        // Every test starts from a fresh copy of the template, so no test sees another's damage or
        // backups.
        ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), file));
        auto db = Database::open(file);
        // All 3000 inserts go into one transaction, so they commit once instead of once per row.
        db->transaction([&] {
            for (int i = 0; i < itemCount; ++i)
                addRow(*db, QStringLiteral("Items"),
                    {{QStringLiteral("item number"), QStringLiteral("N%1").arg(i)},
                        {QStringLiteral("item name"), QStringLiteral("Name %1").arg(i)},
                        {QStringLiteral("item description"), descriptionOf(i)}});
        });
    }

    // Overwrites a run of pages in the middle of the file that holds table rows of Items but none of the pages
    // that lead to them; returns how many rows lived there.
    int damageItemPages()
    {
        int lost = 0;
        int first = 0, last = 0;
        {
            auto db = Database::open(file);
            // Lists Items' leaf pages in ascending page number, using SQLite's dbstat virtual
            // table.
            QList<int> leaves;
            QSqlQuery q = db->run(
                QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Items' AND pagetype = 'leaf' ORDER BY pageno"));
            while (q.next())
                leaves << q.value(0).toInt();
            EXPECT_GT(leaves.size(), 20);
            // Takes two neighbouring entries from the middle of the sorted list; with 40 leaves
            // these are indexes 20 and 21. Rows near the start, such as N0, therefore stay intact.
            first = leaves[leaves.size() / 2];
            last = leaves[leaves.size() / 2 + 1];
            // The span between the two leaves may contain other pages, so the test asserts that
            // none of them is an interior page that leads to other rows.
            QSqlQuery inner = db->run(QStringLiteral("SELECT count(*) FROM dbstat WHERE pagetype = 'internal' AND "
                                                     "pageno BETWEEN ? AND ?"),
                {first, last});
            inner.next();
            EXPECT_EQ(inner.value(0).toInt(), 0);
            // The sum of cells on Items pages in the span is the number of rows that the overwrite
            // destroys.
            QSqlQuery cells = db->run(QStringLiteral("SELECT sum(ncell) FROM dbstat WHERE name = 'Items' AND "
                                                     "pageno BETWEEN ? AND ?"),
                {first, last});
            cells.next();
            lost = cells.value(0).toInt();
        }
        // The database handle went out of scope with the block above, so no connection has the
        // file open while its raw bytes are rewritten.
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, so page n starts at (n - 1) * pageSize; page 30 starts at
        // byte 118784.
        f.seek(qint64(first - 1) * pageSize);
        // Fills the whole span, from first through last, with one repeated byte value.
        f.write(QByteArray((last - first + 1) * pageSize, '\xA5'));
        return lost;
    }

    TestHome home;
    AppState state;
    // Supplies queued file choices and yes/no answers, and logs each request and message it
    // receives.
    ScriptedInteraction ui;
    QString file;
};

TEST_F(CatalogRepair, CancellingTheFileChoiceShowsNothing)
{
    // No file answer is queued, so the file choice comes back empty; the only logged entry is that
    // request and no message follows.
    repairCatalogFile(state, ui);
    EXPECT_EQ(ui.log.size(), 1);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CatalogRepair, ADamagedFileKeepsEveryIntactRowAndTheOriginalAsBackup)
{
    const int lost = damageItemPages();
    ASSERT_GT(lost, 0);
    // Confirms that SQLite itself notices the damage before the repair runs.
    EXPECT_FALSE(Database::open(file)->integrityOk());
    // Kept so the backup can be compared byte for byte with the damaged file.
    const QByteArray damaged = readBytes(file);
    ui.fileAnswers << file;

    repairCatalogFile(state, ui);

    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: File Repaired!")});
    // Every busy indicator that the repair started was ended again.
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(readBytes(file + QStringLiteral(".bak")), damaged);

    auto db = Database::open(file);
    EXPECT_TRUE(db->integrityOk());
    const QList<Record> items = rowsInStoredOrder(*db, QStringLiteral("Items"));
    EXPECT_EQ(items.size(), itemCount - lost);
    for (const Record& item : items) {
        // Item numbers are "N" followed by i, so dropping the first character recovers i, for
        // example "N42" gives 42.
        const int i = item.text(QStringLiteral("item number")).mid(1).toInt();
        EXPECT_EQ(item.text(QStringLiteral("item description")), descriptionOf(i));
        // Rows were inserted in order into an empty table, so row i had rowid i + 1; the repair
        // must keep those rowids.
        EXPECT_EQ(item.rowid, i + 1) << "rows keep their place in the stored order";
    }
    // The unique index came back with the rows.
    EXPECT_THROW(addRow(*db, QStringLiteral("Items"), {{QStringLiteral("item number"), QStringLiteral("n0")}}),
        DuplicateKeyError);
    // The template's shipping table must come through whole and in order: 100 rows, ten each of
    // class 1 to 10, with i = 57 giving class 6.
    const QList<Record> shipping = rowsInStoredOrder(*db, QStringLiteral("shipping"));
    ASSERT_EQ(shipping.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(shipping[i].integer(QStringLiteral("class")), i / 10 + 1);
}

TEST_F(CatalogRepair, AnOlderBackupIsNotOverwritten)
{
    // The file is undamaged here, and the repair still runs and reports success.
    ASSERT_TRUE(writeBytes(file + QStringLiteral(".bak"), "last week's backup"));
    ui.fileAnswers << file;

    repairCatalogFile(state, ui);

    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: File Repaired!")});
    EXPECT_EQ(readBytes(file + QStringLiteral(".bak")), "last week's backup");
    // With .bak already taken, the new backup goes to .bak2.
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".bak2")));
    EXPECT_EQ(rowCount(*Database::open(file), QStringLiteral("Items")), itemCount);
}

TEST_F(CatalogRepair, TheCatalogueInUseIsOpenedAgainOnTheRepairedFile)
{
    state.catalogFileName = file;
    // Puts the session in the state where the chosen file is the catalogue currently open.
    state.catalogDb = Database::open(file, catalogTables());
    damageItemPages();
    int treeRefreshes = 0;
    QObject::connect(&state.events, &SessionEvents::treeNeedsRebuild, [&] { ++treeRefreshes; });
    ui.fileAnswers << file;

    repairCatalogFile(state, ui);

    ASSERT_EQ(ui.messages(), QStringList {QStringLiteral("info: File Repaired!")});
    ASSERT_TRUE(state.catalogDb);
    EXPECT_EQ(state.catalogFileName, file);
    // The session asks for exactly one rebuild of the tree after the reopening.
    EXPECT_EQ(treeRefreshes, 1);
    // The write goes through the session's handle, so its landing in the repaired file, and not in
    // the backup, shows that the handle was reopened on the new file.
    addRow(*state.catalogDb, QStringLiteral("Categories"), {{QStringLiteral("category name"), QStringLiteral("New")}});
    EXPECT_EQ(rowCount(*Database::open(file), QStringLiteral("Categories")), 1) << "written to the repaired file";
    EXPECT_EQ(rowCount(*Database::open(file + QStringLiteral(".bak")), QStringLiteral("Categories")), 0);
}

TEST_F(CatalogRepair, AFileBeyondRepairIsLeftAsItWas)
{
    // Not a database at all, and a database that is not a catalogue.
    const QString junk = home.file(QStringLiteral("ct_junk.mdb"));
    // Ten thousand bytes of 'x' are not a database; config.mdb is a database without the
    // catalogue's tables.
    ASSERT_TRUE(writeBytes(junk, QByteArray(10000, 'x')));
    for (const QString& chosen : {junk, home.file(QStringLiteral("config.mdb"))}) {
        const QByteArray before = readBytes(chosen);
        // Each choice gets a fresh interaction, so its message list holds only that attempt.
        ScriptedInteraction asked;
        asked.fileAnswers << chosen;
        repairCatalogFile(state, asked);
        ASSERT_EQ(asked.messages().size(), 1);
        EXPECT_NE(asked.messages().first(), QStringLiteral("info: File Repaired!"));
        EXPECT_GT(asked.messages().first().size(), 10) << "the tool's or the engine's own text";
        EXPECT_EQ(readBytes(chosen), before);
        EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".bak")));
    }
    // No working file matching "*.repair-*" may be left in the home directory after a failed
    // attempt.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.repair-*")}, QDir::Files), QStringList());
}

// A catalogue received from someone else must never run anything. A line appended to a table's stored definition
// passes the integrity check, and a dump prints it on a line of its own, where the sqlite3 shell would obey it.
TEST_F(CatalogRepair, ACommandHiddenInATableDefinitionIsNeverRun)
{
    const QString marker = home.file(QStringLiteral("ran"));
    for (const char* table : {"cards", "Items"}) {
        // Because a refused file is left unchanged, the second pass runs on a file with lines
        // planted in both tables.
        ASSERT_TRUE(plantShellLine(file, QLatin1String(table), QStringLiteral(".shell touch '") + marker + u'\''));
        // The planted line still passes the integrity check, so only the inspection of the dump
        // can catch it.
        ASSERT_TRUE(Database::open(file)->integrityOk());
        const QByteArray before = readBytes(file);
        ScriptedInteraction asked;
        asked.fileAnswers << file;

        repairCatalogFile(state, asked);

        EXPECT_FALSE(QFile::exists(marker)) << table << ": the planted command ran";
        ASSERT_EQ(asked.messages().size(), 1) << table;
        EXPECT_NE(asked.messages().first(), QStringLiteral("info: File Repaired!")) << table;
        // The refusal must mention a command, which tells it apart from a plain damage error.
        EXPECT_TRUE(asked.messages().first().contains(QStringLiteral("command")))
            << asked.messages().first().toStdString();
        EXPECT_EQ(readBytes(file), before) << "the file is left as it was";
        EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));
        // Removes the marker so that the next table's check starts clean.
        QFile::remove(marker);
    }
}

// A catalog file reached through a link is repaired where it lies, and the link stays.
TEST_F(CatalogRepair, ALinkedCatalogFileIsRepairedWhereItLies)
{
    // The damaged file is moved into stored/, and a symlink is left at the path the user chooses.
    damageItemPages();
    const QString target = home.file(QStringLiteral("stored/ct_real.mdb"));
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("stored"))));
    ASSERT_TRUE(QFile::rename(file, target));
    ASSERT_TRUE(QFile::link(target, file));
    ScriptedInteraction asked;
    asked.fileAnswers << file;
    repairCatalogFile(state, asked);
    EXPECT_EQ(asked.messages(), QStringList {QStringLiteral("info: File Repaired!")});
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), target);
    EXPECT_TRUE(Database::open(target)->integrityOk());
    // The backup is written beside the real file, not beside the link.
    EXPECT_TRUE(QFile::exists(target + QStringLiteral(".bak")));
}

// One classification case: a label for failure output, the SQL text, and whether the text should
// be found to hold a command.
struct ShellLineCase
{
    const char* what;
    QByteArray sql;
    bool command;
};

// The shell takes a line for one of its own commands when it begins with a dot where a statement starts; inside a
// text, a quoted name, a comment or an unfinished statement the same line is data.
TEST(SalvagedText, CommandLinesAreFoundWhereAStatementStarts)
{
    // Lines holding only "/" or "go" end a statement, as the cases show even without a semicolon
    // and in any case and with blanks, so a dot line after them counts as a command. A slash
    // followed by more text is a division operator that continues the statement, so ".5;" after "/
    // 2" stays data.
    const ShellLineCase cases[] = {
        {"after a statement", "CREATE TABLE a(x);\n.shell touch x\n", true},
        {"at the very start", ".system id\nCREATE TABLE a(x);\n", true},
        {"after blanks", "CREATE TABLE a(x);\n   .output /tmp/x\n", true},
        {"after a comment line", "CREATE TABLE a(x);\n-- note\n.shell x\n", true},
        {"after a block comment", "CREATE TABLE a(x);/* c */\n.shell x\n", true},
        {"with Windows line ends", "CREATE TABLE a(x);\r\n.shell x\r\n", true},
        {"inside a text", "INSERT INTO a VALUES('one\n.shell x');\n", false},
        {"inside a text with a doubled quote", "INSERT INTO a VALUES('it''s\n.shell x;');\n", false},
        {"inside a quoted name", "CREATE TABLE \"a\n.b\"(x);\n", false},
        {"inside a bracketed name", "CREATE TABLE [a\n.b](x);\n", false},
        {"inside a block comment", "CREATE TABLE a(x); /*\n.shell x\n*/\n", false},
        {"in an unfinished statement", "CREATE TABLE a(x)\n.shell x;\n", false},
        {"a dot later in a line", "INSERT INTO a VALUES(1.5);\nSELECT .5;\n", false},
        {"after a line of only a slash", "CREATE TABLE a(x)\n/\n.shell x\n", true},
        {"after a line of only go", "CREATE TABLE a(x)\n  Go  \r\n.shell x\n", true},
        {"after go and a comment", "CREATE TABLE a(x)\ngo -- done\n.shell x\n", true},
        {"a slash inside a text", "INSERT INTO a VALUES('x\n/\n.shell x');\n", false},
        {"a slash that is not alone", "SELECT 4\n/ 2\n.5;\n", false},
        {"a plain dump", "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\nCREATE TABLE a(x);\nCOMMIT;\n", false},
    };
    for (const ShellLineCase& c : cases)
        EXPECT_EQ(holdsShellCommand(c.sql), c.command) << c.what;
}

} // namespace

/*
 * Runs vendra's import, export, snapshots and restore commands on the demo catalogue and checks
 * their output and exit status, then checks parseCommandLine directly for the options these
 * commands take. The ItemsCommands fixture starts the program with --home set to an empty
 * TestHome, keeps standard output as bytes, and counts Items rows by opening the catalogue itself;
 * since the first child run seeds the home, items() is only called after one.
 */
#include "app/commands/CommandLine.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/QtStream.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// out stays raw bytes so exported CSV, with its \r\n line ends, compares exactly.
struct Output
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// vendra import, export, snapshots and restore on a program directory the program sets up itself (with the demo).
struct ItemsCommands : public ::testing::Test
{
    TestHome home {TestHome::Empty};

    Output vendra(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VENDRA_HOME"));
        p.setProcessEnvironment(env);
        p.start(
            QStringLiteral(VENDRA_TEST_BIN_DIR "/vendra"), QStringList {QStringLiteral("--home"), home.path()} + args);
        if (!p.waitForFinished(120000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // Every command here names ct_demo.mdb, which resolves inside the home.
    Output run(const char* command, const QStringList& rest)
    {
        return vendra(
            QStringList {QLatin1String(command), QStringLiteral("--catalog"), QStringLiteral("ct_demo.mdb")} + rest);
    }
    QString catalog() { return home.file(QStringLiteral("ct_demo.mdb")); }
    // Opens the catalogue afresh for each count, after the child has exited.
    qint64 items() { return rowCount(*Database::open(catalog()), QStringLiteral("Items")); }
};

TEST_F(ItemsCommands, ImportAndExportWithTheirExitCodes)
{
    const Output exported = run("export", {});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_TRUE(exported.out.startsWith("item number,category,"));
    const qint64 demoItems = items();
    // One header line plus one \r\n-ended line per item: e.g. 30 items give 31 line breaks, and
    // minus 1 is 30.
    EXPECT_EQ(exported.out.count("\r\n") - 1, demoItems); // no line breaks in the demo's texts

    // The export read back over the demo needs leave to replace; a dry run says so and keeps no snapshot.
    const QString demoCsv = home.file(QStringLiteral("demo.csv"));
    ASSERT_TRUE(writeBytes(demoCsv, exported.out));
    // Opening a catalogue may write to it; the items are what must stay (the file's bytes are the logic's tests').
    const QByteArray before = exported.out;
    // The demo's own item numbers clash, so without --replace even a dry run reports the clash and
    // ends with 1.
    Output r = run("import", {QStringLiteral("--dry-run"), demoCsv});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(r.out.contains("Item # already Exists!")) << r.out;
    r = run("import", {QStringLiteral("--dry-run"), QStringLiteral("--replace"), demoCsv});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.contains("would replace an item of the same number")) << r.out;
    EXPECT_EQ(run("export", {}).out, before);
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("ct_demo.snapshots"))));

    r = run("import", {demoCsv});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Item # already Exists!")) << r.out;
    EXPECT_EQ(run("export", {}).out, before);

    // With --replace every row replaces its own item, and exporting again gives the first export's
    // bytes.
    r = run("import", {QStringLiteral("--replace"), demoCsv});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.contains(QStringLiteral("%1 items imported.").arg(demoItems).toUtf8())) << r.out;
    EXPECT_EQ(run("export", {}).out, exported.out);

    const QString added = home.file(QStringLiteral("added.csv"));
    // A header in another layout, with SKU and a category path; row 2 is the first data row, and
    // the message names Lamps, the last part of 'Lights > Lamps'.
    writeBytes(added, "SKU,Name,Description,Regular price,Categories\nNEW-1,Lamp,A lamp,9.5,Lights > Lamps\n");
    r = run("import", {added});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("row 2: Category Does not Exist! (Lamps)")) << r.out;
    r = run("import", {QStringLiteral("--create-categories"), added});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(items(), demoItems + 1);

    const QString out = home.file(QStringLiteral("lamps.csv"));
    // --category Lights takes in its subcategory Lamps: the one new item, handle new-1 from SKU
    // NEW-1, type Lamps, price 9.5 in both price columns.
    r = run("export",
        {QStringLiteral("--format"), QStringLiteral("shopify"), QStringLiteral("--category"), QStringLiteral("Lights"),
            QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBytes(out),
        "Handle,Title,Body (HTML),Vendor,Type,Tags,Variant SKU,Variant Grams,Variant Price,Variant Compare At Price,"
        "Image Src\r\nnew-1,Lamp,A lamp,\"\",Lamps,,NEW-1,,9.5,9.5,\"\"\r\n");

    // Refusals: an empty category and a missing input file fail with 1; an unknown format, a
    // missing --catalog and a missing file argument are usage errors, 2.
    EXPECT_EQ(run("export", {QStringLiteral("--category"), QStringLiteral("Nothing")}).exitCode, 1);
    EXPECT_EQ(run("import", {home.file(QStringLiteral("missing.csv"))}).exitCode, 1);
    EXPECT_EQ(run("export", {QStringLiteral("--format"), QStringLiteral("xml")}).exitCode, 2);
    EXPECT_EQ(vendra({QStringLiteral("import"), demoCsv}).exitCode, 2);
    EXPECT_EQ(run("import", {}).exitCode, 2);
}

TEST_F(ItemsCommands, SnapshotsAreListedAndRestored)
{
    ASSERT_EQ(run("export", {}).exitCode, 0); // sets up the program directory
    const qint64 demoItems = items();
    const QString added = home.file(QStringLiteral("added.csv"));
    // Category NONE is accepted without --create-categories, so the import succeeds and adds one
    // item.
    writeBytes(added, "item number,category,item name,item description\nNEW-1,NONE,Lamp,A lamp\n");
    ASSERT_EQ(run("import", {added}).exitCode, 0);
    EXPECT_EQ(items(), demoItems + 1);

    Output list = run("snapshots", {});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // The import left exactly one snapshot; its line names the command and the count from before
    // the import, and its last word is the name restore takes.
    const QStringList lines = QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << list.out;
    EXPECT_TRUE(lines[0].contains(QStringLiteral("import")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("%1 items").arg(demoItems))) << lines[0];
    const QString name = lines[0].section(u' ', -1);

    const Output restored = run("restore", {name});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(items(), demoItems);
    list = run("snapshots", {});
    // Restoring keeps a snapshot of its own, listed first under today's date.
    EXPECT_TRUE(list.out.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8()));
    EXPECT_TRUE(list.out.split('\n').value(0).contains("restore")) << list.out;
    // An unknown snapshot fails with 1; a missing name is a usage error, 2.
    EXPECT_EQ(run("restore", {QStringLiteral("nothing.mdb")}).exitCode, 1);
    EXPECT_EQ(run("restore", {}).exitCode, 2);
}

TEST(ItemsCommandLine, ParsesTheOptions)
{
    // parseCommandLine alone, no process: each flag sets its own CommandLine field and the bare
    // argument becomes file.
    const CommandLine cl = parseCommandLine(
        {QStringLiteral("import"), QStringLiteral("--catalog"), QStringLiteral("ct_a.mdb"), QStringLiteral("--dry-run"),
            QStringLiteral("--replace"), QStringLiteral("--create-categories"), QStringLiteral("--images-from"),
            QStringLiteral("/pics"), QStringLiteral("--fetch-images"), QStringLiteral("items.csv")});
    EXPECT_EQ(cl.action, CommandLine::Action::Import);
    EXPECT_TRUE(cl.dryRun && cl.replace && cl.createMissingCategories && cl.fetchImages);
    EXPECT_EQ(cl.imagesFrom, QStringLiteral("/pics"));
    EXPECT_EQ(cl.file, QStringLiteral("items.csv"));

    // --catalog=value is accepted as well as a separate value.
    const CommandLine ex = parseCommandLine({QStringLiteral("export"), QStringLiteral("--catalog=ct_a.mdb"),
        QStringLiteral("--format"), QStringLiteral("woocommerce"), QStringLiteral("-o"), QStringLiteral("out.csv")});
    EXPECT_EQ(ex.action, CommandLine::Action::Export);
    EXPECT_EQ(ex.format, QStringLiteral("woocommerce"));
    EXPECT_EQ(ex.output, QStringLiteral("out.csv"));

    // Usage errors: a file given to export, two files to import, snapshots without --catalog, and
    // --dry-run on export.
    for (const QStringList& wrong : {QStringList {QStringLiteral("export"), QStringLiteral("--catalog"),
                                         QStringLiteral("a"), QStringLiteral("items.csv")},
             QStringList {QStringLiteral("import"), QStringLiteral("--catalog"), QStringLiteral("a"),
                 QStringLiteral("x.csv"), QStringLiteral("y.csv")},
             QStringList {QStringLiteral("snapshots")},
             QStringList {QStringLiteral("export"), QStringLiteral("--dry-run"), QStringLiteral("--catalog"),
                 QStringLiteral("a")}})
        EXPECT_EQ(parseCommandLine(wrong).action, CommandLine::Action::UsageError) << wrong.join(u' ');
}

} // namespace

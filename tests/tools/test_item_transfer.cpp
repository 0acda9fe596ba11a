/*
 * Checks the in-window item import and the snapshot restore against a scripted interaction, which
 * answers each question from queues filled before the call and logs every message it shows. Each
 * import writes its rows to a file, queues that file name and the answer to the report, then runs
 * the import. The first test reads the queued answers in the order the questions come: creating
 * categories, then replacing items. The tests check that a cancelled or refused import leaves the
 * catalogue file byte-for-byte unchanged. A finished import or restore leaves a snapshot whose
 * reason names it.
 */
#include "ImportFixture.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "store/CatalogSnapshots.h"
#include "support/QtPrint.h"
#include "support/QtStream.h"
#include "tools/ItemTransfer.h"

namespace {

// The last line of the report when every row can go in, as the log records it with its "report: "
// prefix.
const QString importable = QStringLiteral("report: Nothing has been changed yet. Import these rows?");
const QString refused
    = QStringLiteral("report: Some rows are refused; nothing can be imported until the file is corrected.");

// The report's lines in the order shown.
QStringList reportLines(const ScriptedInteraction& ui)
{
    QStringList lines;
    for (const QString& line : ui.log) {
        if (line.startsWith(QLatin1String("report: ")))
            lines << line;
    }
    return lines;
}

struct WindowImport : public ImportTest
{
    // The answer queued for the report's Import button on each run; a test sets it to false to
    // cancel at the report.
    bool importPressed = true;
    // Counts the tree-rebuild signals, so a test can tell whether an import changed the catalogue
    // as the window sees it.
    int rebuilt = 0;

    WindowImport()
    {
        QObject::connect(&fixture.state.events, &SessionEvents::treeNeedsRebuild, [this] { ++rebuilt; });
    }

    // Every answer must be queued before the import starts, since the scripted interaction reads
    // them while the call runs.
    void run(const QByteArray& csv)
    {
        writeBytes(file(QStringLiteral("window.csv")), csv);
        fixture.ui.fileAnswers.enqueue(file(QStringLiteral("window.csv")));
        fixture.ui.reportAnswers.enqueue(importPressed);
        importItemsInWindow(fixture.state, fixture.ui);
    }
};

TEST_F(WindowImport, AsksOnceForCategoriesThenShowsTheReportThenImports)
{
    addRow(db(), QStringLiteral("Items"),
        {{QStringLiteral("item number"), QStringLiteral("R-1")}, {QStringLiteral("category"), QStringLiteral("NONE")},
            {QStringLiteral("item name"), QStringLiteral("Old")},
            {QStringLiteral("item description"), QStringLiteral("d")}});
    // R-1 already exists and N-2 is new, so one row replaces an item and one adds one. "Lights >
    // Lamps" and "Lights > Shades" share the parent Lights, which the report lists once and ahead
    // of its children.
    const QByteArray csv = "SKU,Name,Description,Regular price,Categories\n"
                           "R-1,Lamp,A lamp,9.5,Lights > Lamps\n"
                           "N-2,Shade,A shade,4,Lights > Shades\n";
    fixture.ui.answers.enqueue(true); // create the categories
    fixture.ui.answers.enqueue(true); // replace R-1
    run(csv);
    ASSERT_EQ(reportLines(fixture.ui), QStringList {importable}) << fixture.ui.reports.value(0);
    EXPECT_TRUE(fixture.ui.reports[0].contains(QLatin1String("Categories would be created: Lights, Lamps, Shades")))
        << fixture.ui.reports[0];
    EXPECT_EQ(fixture.ui.messages(),
        (QStringList {QStringLiteral("ask: Some categories of the file do not exist. Create them, with their parent "
                                     "categories?"),
            QStringLiteral("ask: 1 rows would replace an item of the same number. Replace them?"),
            QStringLiteral("info: 2 items imported.")}));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(item(QStringLiteral("R-1")).text(QStringLiteral("item name")), QStringLiteral("Lamp"));
    // A new item's category is the last name of its path: "Lights > Shades" gives Shades.
    EXPECT_EQ(item(QStringLiteral("N-2")).text(QStringLiteral("category")), QStringLiteral("Shades"));
    // The first snapshot listed is the one taken for this import.
    EXPECT_EQ(listSnapshots(fixture.state.catalogFileName).value(0).reason, QStringLiteral("import"));
}

TEST_F(WindowImport, CancelOrRefusalsChangeNothing)
{
    const QByteArray before = readBytes(fixture.state.catalogFileName);
    // No answer is queued for the category question, so the run gets a refusal.
    run("SKU,Name,Description,Regular price,Categories\nN-1,Lamp,A lamp,9.5,Lights\n");
    // No to creating the category: the report shows the refusal and nothing is imported.
    ASSERT_EQ(reportLines(fixture.ui), QStringList {refused});
    // The second run creates the category, so the report shows the rows as importable, but the
    // report is then cancelled.
    importPressed = false;
    fixture.ui.answers.enqueue(true);
    run("SKU,Name,Description,Regular price,Categories\nN-1,Lamp,A lamp,9.5,Lights\n");
    EXPECT_EQ(reportLines(fixture.ui), (QStringList {refused, importable}));
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(readBytes(fixture.state.catalogFileName), before);
    // Neither run wrote the catalogue, so no snapshot folder was made.
    EXPECT_FALSE(QFileInfo::exists(snapshotFolder(fixture.state.catalogFileName)));
}

TEST_F(WindowImport, RestoreSnapshotListsAsksAndPutsBack)
{
    const qint64 categories = rowCount(db(), QStringLiteral("Categories"));
    // These columns already use the catalogue's own names and the category NONE, so the import
    // asks nothing before the report.
    run("item number,category,item name,item description\nN-1,NONE,Lamp,A lamp\n");
    ASSERT_EQ(rowCount(db(), QStringLiteral("Items")), 1);

    fixture.ui.log.clear();
    // "1" picks the first snapshot in the listing, which is the one the import just took; the
    // queued yes confirms the restore.
    fixture.ui.promptAnswers.enqueue(QStringLiteral("1"));
    fixture.ui.answers.enqueue(true);
    restoreSnapshotInWindow(fixture.state, fixture.ui);
    ASSERT_TRUE(fixture.state.catalogDb);
    // The restore puts back the catalogue as it was before the import: no items, and as many
    // categories as at the start.
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("Categories")), categories);
    const QStringList log = fixture.ui.log;
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("1.  "))) << log.join(u'\n');
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("import"))) << log.join(u'\n');
    EXPECT_EQ(fixture.ui.messages().last(), QStringLiteral("info: Snapshot restored."));
    // The restore takes its own snapshot, and it now comes ahead of the import's in the list.
    EXPECT_EQ(listSnapshots(fixture.state.catalogFileName).value(0).reason, QStringLiteral("restore"));
}

} // namespace

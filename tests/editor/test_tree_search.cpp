/*
 * Tests the editor's tree search commands on a small fixed catalogue of two top categories, one
 * sub category and three items. Each test picks a selected row, gives the prompt its answer
 * through ui.promptAnswers, runs search() or searchNext(), and then checks three things: the
 * selected row, the stored search text, and the ui log of prompts and messages. The fixture
 * collapses every row except the home row and clears the log first. That way each expectation
 * counts only what the search itself logs and sees the tree closed.
 */
#include "EditorFixture.h"
#include "session/SettingsPage.h"

namespace {

// The log entry for the search prompt, exactly as the scripted interaction records it; tests
// compare it with ui.log as a whole string.
const QString searchPrompt = QStringLiteral("prompt: Enter Search String:  [SEARCH]");
const QString notFound = QStringLiteral("info: Not Found!");

// Rows: 0 HOME PAGE, 1 Shirts, 2 Summer, 3 12 - Red SHIRT, 4 13 - Blue shirt, 5 Vases, 6 7 - Tall vase.
class TreeSearchTest : public EditorTest
{
protected:
    TreeSearchTest()
    {
        // Categories come before the items that name them as parent; a parent of NONE puts a
        // category directly under the home row, as the expected rows show.
        addCategory(QStringLiteral("Shirts"), QStringLiteral("NONE"));
        addCategory(QStringLiteral("Summer"), QStringLiteral("Shirts"));
        addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
        addItem(QStringLiteral("12"), QStringLiteral("Summer"), QStringLiteral("Red SHIRT"));
        addItem(QStringLiteral("13"), QStringLiteral("Summer"), QStringLiteral("Blue shirt"));
        addItem(QStringLiteral("7"), QStringLiteral("Vases"), QStringLiteral("Tall vase"));
        refresh();
        // The leading number in each row string is its depth, with home at 1, and in this tree
        // only item rows end in *; counted from 0, these give the row numbers in the comment
        // above.
        EXPECT_EQ(treeRows(),
            (QStringList {"1 HOME PAGE", "2 Shirts", "3 Summer", "4 12 - Red SHIRT*", "4 13 - Blue shirt*", "2 Vases",
                "3 7 - Tall vase*"}));
        // A rebuild expands the home row only.
        for (int row = 1; row < tree().rowCount(); ++row)
            tree().setExpanded(row, false);
        // Clearing after setup keeps anything logged during it out of every test's comparisons.
        ui.log.clear();
    }

    TreeSearch& search() { return editor->search(); }

    // Searches for text with the given row selected (-1: none); the row selected afterwards.
    int searchFrom(int selected, const QString& text)
    {
        tree().selectRow(selected);
        // The text becomes the answer to the prompt that search() raises.
        setAnswers(ui.promptAnswers, {text});
        search().search();
        return tree().selectedRow();
    }
    bool allExpanded()
    {
        // Rows without children are not checked, so a tree of leaves counts as all expanded.
        for (int row = 0; row < tree().rowCount(); ++row) {
            if (tree().hasChildren(row) && !tree().isExpanded(row))
                return false;
        }
        return true;
    }
};

TEST_F(TreeSearchTest, SearchStartsAtTheSelectedRowWithoutRegardToCase)
{
    // Every case selects its own start row first, so the cases do not depend on one another's
    // selection.
    const struct
    {
        int selected;
        const char* text;
        int found;
    } cases[] = {
        {-1, "shirt", 1}, // no row selected: from the top, where the category Shirts matches
        {2, "shirt", 3}, // from Summer: 12 - Red SHIRT
        {3, "SHIRT", 3}, // a selected row that matches stays selected
        {4, "red", 4}, // nothing below matches: the selection stays
        {0, "13", 4}, // items are found by number
        {0, "tall VASE", 6}, // and by name
        {0, "home", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(searchFrom(c.selected, QLatin1String(c.text)), c.found) << c.text << " from " << c.selected;
        // The text is kept exactly as typed, case included, for a later searchNext().
        EXPECT_EQ(search().searchText(), QLatin1String(c.text));
    }
    EXPECT_EQ(ui.messages(), QStringList()); // a search that finds nothing says nothing
}

TEST_F(TreeSearchTest, SearchExpandsTheWholeTreeEvenWithoutAMatch)
{
    // From Summer (row 2) nothing matches lamp, so the selection stays at 2, every category is
    // still expanded, and the prompt is the only log line.
    EXPECT_EQ(searchFrom(2, QStringLiteral("lamp")), 2);
    EXPECT_TRUE(allExpanded());
    EXPECT_EQ(ui.log, QStringList {searchPrompt});
    // A depth of 0 shows that any busy state the search opened was closed again.
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(TreeSearchTest, SearchNextGoesDownAndNeverWrapsAround)
{
    // From HOME PAGE the first match is Shirts at row 1; searchNext() then takes rows 3 and 4,
    // skipping Summer, which does not contain shirt.
    EXPECT_EQ(searchFrom(0, QStringLiteral("shirt")), 1);
    const int expected[] = {3, 4};
    for (int row : expected) {
        search().searchNext();
        EXPECT_EQ(tree().selectedRow(), row);
    }
    EXPECT_EQ(ui.messages(), QStringList());

    // Past the last match: the message, and the selection goes back.
    search().searchNext();
    EXPECT_EQ(tree().selectedRow(), 4);
    EXPECT_EQ(ui.messages(), QStringList {notFound});

    // On the last row nothing happens at all.
    ui.log.clear();
    // rowCount() - 1 is row 6, Tall vase, which has no row below it to search.
    tree().selectRow(tree().rowCount() - 1);
    search().searchNext();
    EXPECT_EQ(tree().selectedRow(), tree().rowCount() - 1);
    EXPECT_EQ(ui.log, QStringList());
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(TreeSearchTest, SearchNextWithoutASelectionStartsAtTheTop)
{
    // This search stores vase and selects Vases at row 5; with the selection cleared, searchNext()
    // starts from row 0 and reaches row 5 again.
    searchFrom(0, QStringLiteral("vase"));
    tree().selectRow(-1);
    search().searchNext();
    EXPECT_EQ(tree().selectedRow(), 5);
}

TEST_F(TreeSearchTest, EmptyOrCancelledSearchTextLeavesNothingToSearchFor)
{
    // Both a cancelled prompt (no value) and an empty answer are tried; each pass first stores
    // shirt so that the clearing can be seen.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        searchFrom(0, QStringLiteral("shirt"));
        ui.log.clear();
        tree().selectRow(2);
        setAnswers(ui.promptAnswers, {answer});
        search().search();
        EXPECT_EQ(tree().selectedRow(), 2);
        EXPECT_TRUE(search().searchText().isEmpty());
        search().searchNext();
        // With no stored text, searchNext() reports it and does not prompt again, so the one
        // prompt in the log is the one from search().
        EXPECT_EQ(ui.log, (QStringList {searchPrompt, QStringLiteral("info: Nothing to Search for!")}));
        EXPECT_EQ(tree().selectedRow(), 2);
    }
}

TEST_F(TreeSearchTest, TheCatalogueGuardComesFirst)
{
    searchFrom(0, QStringLiteral("shirt"));
    const QString noCatalog = QStringLiteral("info: You must Select or Create a CATALOG!");
    const QString invalidPaths = QStringLiteral("info: The paths for this project are invalid, Please correct!");
    // An empty file name reports the missing catalogue and then opens the items-and-categories
    // page; a named file that is not ready opens the paths page first and then reports the invalid
    // paths.
    const struct
    {
        const char* file;
        bool ready;
        QStringList log;
    } cases[] = {
        {"", false, {noCatalog, QStringLiteral("page: %1").arg(ItemsCatsPage)}},
        {"ct_test.mdb", false, {QStringLiteral("page: %1").arg(PathsPage), invalidPaths}},
    };
    for (const auto& c : cases) {
        state.catalogFileName = QLatin1String(c.file);
        state.catalogReady = c.ready;
        // A pointer to member lets one loop run both search() and searchNext() against the same
        // expected log.
        for (void (TreeSearch::*command)() : {&TreeSearch::search, &TreeSearch::searchNext}) {
            ui.log.clear();
            (search().*command)();
            EXPECT_EQ(ui.log, c.log) << c.file;
        }
    }
}

TEST_F(TreeSearchTest, AnEmptyTreeAsksForNothing)
{
    // Clearing and then finishing the rebuild leaves zero rows, and search() then neither prompts
    // nor reports.
    tree().clear();
    tree().finishRebuild();
    search().search();
    EXPECT_EQ(ui.log, QStringList());
}

} // namespace

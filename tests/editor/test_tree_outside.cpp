/*
 * Tests the tree's "NOT IN THE CATALOG" row. This is a top-level row placed after the home row's
 * subtree, and it gathers every category and item the home row cannot reach: orphans, rings of
 * parents, and items whose category is missing, null or "NONE". The fixture seeds Shop and Pots.
 * Each test adds rows through the EditorTest helpers, rebuilds with refresh(), and compares
 * treeRows() strings of the form "level text", where item rows end in "*". Other tests check that
 * commands refuse the outside row itself, that rows opened there can be given a tree category
 * again, and that filter, search and the kept expansion and selection treat it like any other row.
 */
#include "EditorFixture.h"
#include "editor/TreeFilter.h"

namespace {

// Every command that needs a category or an item logs this one message when run on the outside row
// itself, so several cases in the table below share it.
const QString outsideMessage
    = QStringLiteral("info: This row only gathers what is not in the catalog: select one of its categories or items!");

// Shop (top level, item s1) and Pots (top level, empty) are in the tree; the tests add what falls out of it.
class OutsideRow : public EditorTest
{
protected:
    // Pots is left without items so that a later test can pick it as a parent; the parent list
    // refuses categories that hold items.
    OutsideRow()
    {
        addCategory(QStringLiteral("Shop"), QStringLiteral("NONE"));
        addCategory(QStringLiteral("Pots"), QStringLiteral("NONE"));
        addItem(QStringLiteral("s1"), QStringLiteral("Shop"));
    }

    // A category left without its parent, with a sub-category and items below it.
    void addVasesWithoutParent()
    {
        // Pottery is not created by the fixture, so the whole Vases branch is out of reach until a
        // test adds Pottery or gives Vases another parent.
        addCategory(QStringLiteral("Vases"), QStringLiteral("Pottery"));
        addCategory(QStringLiteral("Tall"), QStringLiteral("Vases"));
        addItem(QStringLiteral("t1"), QStringLiteral("Tall"));
        addItem(QStringLiteral("v1"), QStringLiteral("Vases"));
    }
    // The rows from the outside row on.
    QStringList outsideRows()
    {
        // outsideRow() is -1 when no outside row exists; otherwise every unreachable row sits
        // below it at the end of the tree, so mid() returns the outside row and all it gathers.
        const int row = tree().outsideRow();
        return row < 0 ? QStringList() : treeRows().mid(row);
    }
    void selectRow(int row)
    {
        // A failed ASSERT returns from this helper only, so a missing row (-1 from findText) is
        // reported and the selection is left unchanged.
        ASSERT_GE(row, 0);
        tree().selectRow(row);
    }
};

TEST_F(OutsideRow, ACatalogueWithEverythingInReachHasNoOutsideRow)
{
    refresh();
    // Pots is listed before Shop although it was added after it, so top-level categories follow
    // the index order rather than insertion order.
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 Pots", "2 Shop", "3 s1 - Thing*"}));
    EXPECT_EQ(tree().outsideRow(), -1);
}

TEST_F(OutsideRow, GathersEveryRowTheHomeRowCannotReachAfterTheTree)
{
    addVasesWithoutParent();
    // Loop A and Loop B name each other as parent, so neither reaches the home row; each still
    // appears once, with Loop A first and Loop B under it.
    addCategory(QStringLiteral("Loop B"), QStringLiteral("Loop A")); // a ring of parents
    addCategory(QStringLiteral("Loop A"), QStringLiteral("Loop B"));
    addItem(QStringLiteral("l1"), QStringLiteral("Loop B"));
    addItem(QStringLiteral("g1"), QStringLiteral("Gone")); // items of a deleted category, by its name
    addItem(QStringLiteral("n1"), QStringLiteral("NONE"));
    addItem(QStringLiteral("g2"), QStringLiteral("gone")); // the engine's comparison ignores letter case
    // This item has no category value at all, and it still lands below the outside row.
    addRow(db(), QStringLiteral("Items"),
        {{QStringLiteral("item number"), QStringLiteral("x")}, {QStringLiteral("item name"), QStringLiteral("Null")}});
    addItem(QStringLiteral("s2"), QStringLiteral("shop")); // in the tree, under Shop
    refresh();

    // The home subtree ends at s2, which makes the outside row 5. Below it, the unreachable
    // categories come first with their whole subtrees. The loose items follow in the order of
    // their category value: x (null) first, then g1 and g2 (Gone/gone), then n1 (NONE).
    EXPECT_EQ(treeRows(),
        (QStringList {"1 HOME PAGE", "2 Pots", "2 Shop", "3 s1 - Thing*", "3 s2 - Thing*", "1 NOT IN THE CATALOG",
            "2 Vases", "3 Tall", "4 t1 - Thing*", "3 v1 - Thing*", "2 Loop A", "3 Loop B", "4 l1 - Thing*",
            "2 x - Null*", "2 g1 - Thing*", "2 g2 - Thing*", "2 n1 - Thing*"}));
    // The outside row is a collapsed branch and not a leaf. findText does not find its text, so
    // lookups by text never land on it.
    const int outside = tree().outsideRow();
    EXPECT_EQ(outside, 5);
    EXPECT_TRUE(tree().isOutsideRow(outside));
    EXPECT_FALSE(tree().isLeaf(outside));
    EXPECT_FALSE(tree().isExpanded(outside));
    EXPECT_EQ(tree().findText(QStringLiteral("NOT IN THE CATALOG")), -1) << "the outside row is no category";
    EXPECT_EQ(tree().rowItemNumber(tree().findText(QStringLiteral("g2 - Thing"))), QStringLiteral("g2"));
    // A depth of 0 shows that every busy state opened during the rebuild was closed again.
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(OutsideRow, ACatalogueWhoseCategoriesAreAllGoneShowsItsItemsOutside)
{
    // With every category gone, s1's category "Shop" names nothing, so s1 moves below the outside
    // row.
    db().run(QStringLiteral("DELETE FROM \"Categories\""));
    ui.log.clear();
    refresh();
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "1 NOT IN THE CATALOG", "2 s1 - Thing*"}));
    // No "page:" entry is logged, so a rebuild that creates the outside row does not switch pages.
    EXPECT_TRUE(ui.log.isEmpty()) << "the tabs stay on the page shown";
}

TEST_F(OutsideRow, DeletingACategoryMovesWhatHangsBelowItThere)
{
    addCategory(QStringLiteral("Pottery"), QStringLiteral("NONE"));
    addVasesWithoutParent();
    // With autoRefresh on, the delete command rebuilds the tree itself, which is why outsideRows()
    // below reflects the deletion without a refresh() call.
    state.autoRefresh = 1;
    refresh();
    EXPECT_EQ(tree().outsideRow(), -1);

    // The single answer accepts the "Are You Sure ?" prompt that the delete asks first.
    setAnswers(ui.answers, {true});
    select(QStringLiteral("Pottery"));
    ui.log.clear();
    commands().deleteCategory();
    EXPECT_EQ(ui.log, (QStringList {"ask: Are You Sure ?", "info: Category Deleted!", "page: 0"}));
    // Deleting Pottery leaves Vases, Tall and their items in the table; the branch moves as a
    // whole below the outside row.
    EXPECT_EQ(
        outsideRows(), (QStringList {"1 NOT IN THE CATALOG", "2 Vases", "3 Tall", "4 t1 - Thing*", "3 v1 - Thing*"}));
}

// A row outside is opened as any other; given a category of the tree again, it is back in the tree after the next
// rebuild.
TEST_F(OutsideRow, RowsOpenedThereAndGivenACategoryAgainReturnToTheTree)
{
    addVasesWithoutParent();
    addItem(QStringLiteral("g1"), QStringLiteral("Gone"));
    refresh();

    selectRow(tree().findText(QStringLiteral("g1 - Thing")));
    ui.log.clear();
    commands().openSelectedRow();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("show: item")});
    // The item page shows the stored category "Gone" even though no such category exists, while
    // the list offers real categories such as Shop.
    EXPECT_EQ(items().text(ItemField::Category), QStringLiteral("Gone"));
    EXPECT_TRUE(items().categoryList().contains(QStringLiteral("Shop")));
    items().setText(ItemField::Category, QStringLiteral("Shop"));
    items().setText(ItemField::Description, QStringLiteral("d"));
    items().update();
    EXPECT_TRUE(ui.log.contains(QStringLiteral("info: Item Saved!")));

    select(QStringLiteral("Vases"));
    ui.log.clear();
    commands().openSelectedRow();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("show: category")});
    // The category page likewise shows the missing parent "Pottery" as stored.
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("Pottery"));
    // The parent list refuses a category that holds items, as in the tree.
    categories().pickParent(QStringLiteral("Shop"));
    // Shop holds s1, so picking it is refused and the parent text stays Pottery.
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("Pottery"));
    categories().pickParent(QStringLiteral("Pots"));
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("Pots"));
    categories().save();
    EXPECT_TRUE(ui.log.contains(QStringLiteral("info: Category Saved!")));

    refresh();
    // After the rebuild, Vases hangs under Pots with its branch and g1 follows s1 under Shop, so
    // nothing is left outside.
    EXPECT_EQ(treeRows(),
        (QStringList {"1 HOME PAGE", "2 Pots", "3 Vases", "4 Tall", "5 t1 - Thing*", "4 v1 - Thing*", "2 Shop",
            "3 s1 - Thing*", "3 g1 - Thing*"}));
    EXPECT_EQ(tree().outsideRow(), -1);
}

// The outside row stands for no category: nothing opens, is added to or is deleted through it.
TEST_F(OutsideRow, CommandsOnTheOutsideRowItselfAreRefused)
{
    addVasesWithoutParent();
    state.autoRefresh = 1;
    refresh();
    // Each case pairs a command with the exact log it must produce. The Insert and Delete keys
    // report themselves handled even though they are refused, while another key is not handled and
    // logs nothing.
    const struct
    {
        const char* name;
        std::function<void()> command;
        QStringList log;
    } cases[] = {
        {"open", [&] { commands().openSelectedRow(); }, {outsideMessage}},
        {"add category", [&] { commands().addCategory(); }, {outsideMessage}},
        {"add item", [&] { commands().addItem(); }, {outsideMessage}},
        {"toolbar delete", [&] { commands().toolbarDelete(); }, {outsideMessage}},
        {"Insert", [&] { EXPECT_TRUE(commands().keyPressed(TreeKey::Insert)); }, {outsideMessage}},
        {"Delete", [&] { EXPECT_TRUE(commands().keyPressed(TreeKey::Delete)); }, {outsideMessage}},
        {"other key", [&] { EXPECT_FALSE(commands().keyPressed(TreeKey::Other)); }, {}},
        {"modify category", [&] { commands().modifyCategory(); },
            {QStringLiteral("info: You must Select a Category to Modify!")}},
        {"delete category", [&] { commands().deleteCategory(); },
            {QStringLiteral("info: You must Select a Category to Delete!")}},
        {"modify item", [&] { commands().modifyItem(); }, {QStringLiteral("info: You must Select an Item to Modify!")}},
    };
    // The outside row is selected again and the log cleared before each case, so every case starts
    // from the same state.
    for (const auto& c : cases) {
        selectRow(tree().outsideRow());
        ui.log.clear();
        c.command();
        EXPECT_EQ(ui.log, c.log) << c.name;
    }
    // 2 fixture categories plus Vases and Tall make 4, and s1, t1 and v1 make 3 items, so no case
    // added or deleted anything.
    EXPECT_EQ(rowCount(db(), QStringLiteral("Categories")), 4);
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 3);
}

TEST_F(OutsideRow, FilterSearchAndTheKeptLayoutTakeItIn)
{
    addVasesWithoutParent();
    addItem(QStringLiteral("g1"), QStringLiteral("Gone"), QStringLiteral("Blue jug"));
    refresh();

    // Open rows and the selection outside outlive a rebuild, as everywhere in the tree.
    tree().setExpanded(tree().outsideRow(), true);
    tree().setExpanded(tree().findText(QStringLiteral("Vases")), true);
    select(QStringLiteral("g1 - Blue jug"));
    // After the rebuild, the outside row, Vases and the selection on g1 are restored by text, just
    // as inside the tree.
    refresh();
    EXPECT_TRUE(tree().isExpanded(tree().outsideRow()));
    EXPECT_TRUE(tree().isExpanded(tree().findText(QStringLiteral("Vases"))));
    EXPECT_EQ(tree().selectedRow(), tree().findText(QStringLiteral("g1 - Blue jug")));

    // Search finds the rows outside, but never the outside row's own text.
    tree().selectRow(-1);
    setAnswers(ui.promptAnswers, {QStringLiteral("catalog")});
    editor->search().search();
    EXPECT_EQ(tree().selectedRow(), 0);
    setAnswers(ui.promptAnswers, {QStringLiteral("jug")});
    editor->search().search();
    EXPECT_EQ(tree().selectedRow(), tree().findText(QStringLiteral("g1 - Blue jug")));

    // A filter hides items outside as inside; the outside row goes when nothing is left below it.
    TreeFilter& filter = editor->treeFilter();
    filter.fieldName = QStringLiteral("item name");
    filter.op = TreeFilter::containsOperator;
    filter.criterion = QStringLiteral("jug");
    // refreshTree(true) rebuilds with the filter applied; plain refresh() does not.
    editor->refreshTree(true);
    // t1 and v1 are hidden, but Vases and Tall stay because the filter hides items, not
    // categories.
    EXPECT_EQ(outsideRows(), (QStringList {"1 NOT IN THE CATALOG", "2 Vases", "3 Tall", "2 g1 - Blue jug*"}));
    // Once Vases and Tall are deleted and no item passes the filter, nothing remains below the
    // outside row, so the row itself is dropped.
    db().run(QStringLiteral("DELETE FROM \"Categories\" WHERE \"category name\" IN ('Vases', 'Tall')"));
    filter.criterion = QStringLiteral("no such name");
    editor->refreshTree(true);
    EXPECT_EQ(tree().outsideRow(), -1);
    // s1 fails the filter too, leaving only the two categories under the home row.
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 Pots", "2 Shop"}));
}

} // namespace

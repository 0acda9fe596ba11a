/*
 * Tests the tree's commands for adding, modifying, opening, deleting and refreshing categories and
 * items from the selected row, by menu entry, toolbar or key. The fixture builds a small catalogue
 * and its tree. run selects a row by its text, calls one TreeCommands member through a member
 * pointer and returns what the fake UI logged, plus the parent or category of any editor that
 * opened. Most cases are tables of selection and expected outcome, so the rules for the home row,
 * a category with items, a category with sub-categories, an empty category and an item read side
 * by side. Later tests cover missing catalogues and invalid paths, records removed behind the
 * tree, snapshots taken before changes, and when a delete rebuilds the tree.
 */
#include "EditorFixture.h"
#include "session/SettingsPage.h"
#include "store/CatalogSnapshots.h"

namespace {

// Messages shared by several commands, written as the log records them.
const QString selectRow = QStringLiteral("info: You Must Select a Category or Item to Modify!");
const QString invalidPaths = QStringLiteral("info: The paths for this project are invalid, Please correct!");

// A: two sub-categories; A1: one item; A2: empty; B: one item. Rows: HOME PAGE, A, A1, a1, A2, B, b1.
class TreeCommandsTest : public EditorTest
{
protected:
    // Rows are numbered from 0 in the listed order, which the toolbar test relies on when it still
    // finds A2 at row 4. The fields row gives new categories their order-field list, and the log
    // is cleared so setup messages do not reach the first check.
    TreeCommandsTest()
    {
        addCategory(QStringLiteral("A"), QStringLiteral("NONE"));
        addCategory(QStringLiteral("A1"), QStringLiteral("A"));
        addCategory(QStringLiteral("A2"), QStringLiteral("A"));
        addCategory(QStringLiteral("B"), QStringLiteral("NONE"));
        addItem(QStringLiteral("a1"), QStringLiteral("A1"));
        addItem(QStringLiteral("b1"), QStringLiteral("B"));
        addRow(db(), QStringLiteral("fields"), {{QStringLiteral("field name"), QStringLiteral("SIZE")}});
        refresh();
        ui.log.clear();
    }

    // What a command did: its messages, pages and dialogs, and which parent or category a new record got.
    QStringList run(void (TreeCommands::*command)(), const QString& selected)
    {
        ui.log.clear();
        // An empty text selects no row (-1), which is how the tests reach the nothing-selected
        // messages.
        tree().selectRow(selected.isEmpty() ? -1 : tree().findText(selected));
        (commands().*command)();
        return outcome();
    }
    QStringList outcome()
    {
        QStringList out = ui.log;
        // The parent or category is appended only when an editor was shown, so the outcome tells
        // where a new or opened record would go.
        if (out.contains(QStringLiteral("show: category")))
            out << QStringLiteral("parent: ") + categories().text(CategoryField::Parent);
        if (out.contains(QStringLiteral("show: item")))
            out << QStringLiteral("category: ") + items().text(ItemField::Category);
        return out;
    }
};

TEST_F(TreeCommandsTest, AddCategoryChecks)
{
    EXPECT_EQ(
        treeRows(), (QStringList {"1 HOME PAGE", "2 A", "3 A1", "4 a1 - Thing*", "3 A2", "2 B", "3 b1 - Thing*"}));
    // A category holding items refuses sub-categories. One that holds sub-categories or nothing
    // takes another, and the home row adds at the top with parent NONE.
    const struct
    {
        const char* selected;
        QStringList outcome;
    } cases[] = {
        {"", {selectRow}},
        {"a1 - Thing", {"info: You Cannot add a Category to an Item"}},
        {"B", {"info: There are items under this category, you cannot add a category at this level!"}},
        {"A1", {"info: There are items under this category, you cannot add a category at this level!"}},
        {"A", {"show: category", "parent: A"}}, // the first child is a sub-category
        {"A2", {"show: category", "parent: A2"}},
        {"HOME PAGE", {"show: category", "parent: NONE"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(&TreeCommands::addCategory, QLatin1String(c.selected)), c.outcome) << c.selected;
    // A new category starts with the names from the fields table as its order fields.
    EXPECT_EQ(categories().orderFields(), QStringList {QStringLiteral("SIZE")});
}

TEST_F(TreeCommandsTest, AddItemChecks)
{
    // The mirror rule: items go only into categories without sub-categories, whether empty or
    // already holding items, and never onto the home row.
    const struct
    {
        const char* selected;
        QStringList outcome;
    } cases[] = {
        {"", {selectRow}},
        {"a1 - Thing", {"info: You must Select a Category to add item to!"}},
        {"HOME PAGE", {"info: You cannot add an item to the Home Page!"}},
        {"A", {"info: There are other categories under this category, you cannot add an item at this level!"}},
        {"A1", {"show: item", "category: A1"}},
        {"A2", {"show: item", "category: A2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(&TreeCommands::addItem, QLatin1String(c.selected)), c.outcome) << c.selected;
}

TEST_F(TreeCommandsTest, AddCommandsOnAnEmptyTreeAndWithInvalidPaths)
{
    // With the catalogue not ready, both add commands switch to the paths page before giving the
    // message.
    state.catalogReady = false;
    EXPECT_EQ(run(&TreeCommands::addCategory, QStringLiteral("A2")),
        (QStringList {QStringLiteral("page: %1").arg(PathsPage), invalidPaths}));
    EXPECT_EQ(run(&TreeCommands::addItem, QStringLiteral("A2")),
        (QStringList {QStringLiteral("page: %1").arg(PathsPage), invalidPaths}));

    // With an empty tree and no catalogue file, nothing can be selected and both commands ask for
    // a catalogue.
    tree().clear();
    tree().finishRebuild();
    state.catalogReady = true;
    state.catalogFileName.clear();
    for (auto command : {&TreeCommands::addCategory, &TreeCommands::addItem})
        EXPECT_EQ(run(command, QString()), QStringList {QStringLiteral("info: You must Open or Create a Catalog!")});
}

TEST_F(TreeCommandsTest, MenuEntriesByTheKindOfTheSelectedRow)
{
    // Modify and delete entries check the kind of the selected row first. A delete on the right
    // kind of row then asks for confirmation, and with no answer queued the outcome ends at the
    // question.
    const struct
    {
        void (TreeCommands::*command)();
        const char* selected;
        QStringList outcome;
    } cases[] = {
        {&TreeCommands::modifyItem, "a1 - Thing", {"show: item", "category: A1"}},
        {&TreeCommands::modifyItem, "A1", {"info: You must Select an Item to Modify!"}},
        {&TreeCommands::modifyItem, "", {"info: You must Select an Item to Modify!"}},
        {&TreeCommands::deleteItem, "A1", {"info: You must Select an Item to Delete!"}},
        {&TreeCommands::deleteItem, "a1 - Thing", {"ask: Are You Sure ?"}},
        {&TreeCommands::modifyCategory, "a1 - Thing", {"info: You must Select a Category to Modify!"}},
        {&TreeCommands::modifyCategory, "", {"info: You must Select a Category to Modify!"}},
        {&TreeCommands::modifyCategory, "A1", {"show: category", "parent: A"}},
        {&TreeCommands::modifyCategory, "HOME PAGE", {}}, // the home row opens nothing here
        {&TreeCommands::deleteCategory, "a1 - Thing", {"info: You must Select a Category to Delete!"}},
        {&TreeCommands::deleteCategory, "", {"info: You must Select a Category to Delete!"}},
        {&TreeCommands::deleteCategory, "A2", {"ask: Are You Sure ?"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.command, QLatin1String(c.selected)), c.outcome) << c.selected;
}

TEST_F(TreeCommandsTest, MenuEntriesWithoutACatalogue)
{
    // Without a catalogue file, every modify and delete entry refuses even with a valid row
    // selected, then switches to page 0.
    state.catalogFileName.clear();
    for (auto command : {&TreeCommands::modifyItem, &TreeCommands::deleteItem, &TreeCommands::modifyCategory,
             &TreeCommands::deleteCategory}) {
        EXPECT_EQ(run(command, QStringLiteral("A1")),
            (QStringList {QStringLiteral("info: You must Select or Create a CATALOG!"), QStringLiteral("page: 0")}));
    }
}

TEST_F(TreeCommandsTest, DeleteCategoryOnTheHomeRowAsksAndFindsNothing)
{
    // Confirming lets the delete go ahead; no category is named HOME PAGE here, so the delete
    // reports that none exists.
    setAnswers(ui.answers, {true});
    EXPECT_EQ(run(&TreeCommands::deleteCategory, QStringLiteral("HOME PAGE")),
        (QStringList {"ask: Are You Sure ?", "info: Category Does not Exist!"}));
}

TEST_F(TreeCommandsTest, OpeningRows)
{
    QStringList homeOpened;
    QObject listener; // goes before homeOpened
    // Declared after homeOpened, listener is destroyed first, which breaks the connection before
    // the list the lambda writes to goes away.
    QObject::connect(
        &state.events, &SessionEvents::homePageEditorWanted, &listener, [&] { homeOpened << QStringLiteral("home"); });
    EXPECT_EQ(run(&TreeCommands::openSelectedRow, QString()), QStringList {selectRow});
    // The home row logs nothing; instead it asks, through the session events, for the home page
    // editor.
    EXPECT_EQ(run(&TreeCommands::openSelectedRow, QStringLiteral("HOME PAGE")), QStringList());
    EXPECT_EQ(homeOpened, QStringList {QStringLiteral("home")});
    EXPECT_EQ(
        run(&TreeCommands::openSelectedRow, QStringLiteral("b1 - Thing")), (QStringList {"show: item", "category: B"}));
    EXPECT_EQ(items().text(ItemField::Number), QStringLiteral("b1"));
    EXPECT_EQ(run(&TreeCommands::openSelectedRow, QStringLiteral("A2")), (QStringList {"show: category", "parent: A"}));
    EXPECT_EQ(categories().text(CategoryField::Name), QStringLiteral("A2"));
}

TEST_F(TreeCommandsTest, RowsWhoseRecordWentAway)
{
    // The records change behind the tree, which is not refreshed, so its rows still name b1 and
    // A2.
    db().run(QStringLiteral("DELETE FROM Items WHERE \"item number\" = 'b1'"));
    db().run(QStringLiteral("UPDATE Categories SET \"category name\" = 'Renamed' WHERE \"category name\" = 'A2'"));
    EXPECT_EQ(run(&TreeCommands::openSelectedRow, QStringLiteral("b1 - Thing")),
        QStringList {QStringLiteral("info: Item Cannot be found, may have been Deleted!")});
    EXPECT_EQ(run(&TreeCommands::openSelectedRow, QStringLiteral("A2")),
        QStringList {QStringLiteral("info: Category Cannot be found, may have been Deleted!")});
    setAnswers(ui.answers, {true});
    EXPECT_EQ(run(&TreeCommands::toolbarDelete, QStringLiteral("b1 - Thing")),
        (QStringList {"ask: Are You Sure ?", "info: Item Does not Exist!"}));
}

TEST_F(TreeCommandsTest, KeysOnTheTree)
{
    // used is what keyPressed returns. Other returns false, while Insert and Delete on a selected
    // row return true even when they only show a refusal. With nothing selected, both keys report
    // selectRow and return false.
    const struct
    {
        TreeKey key;
        const char* selected;
        std::optional<bool> answer;
        QStringList outcome;
        bool used;
    } cases[] = {
        {TreeKey::Other, "", {}, {selectRow}, false},
        {TreeKey::Insert, "", {}, {selectRow}, false},
        {TreeKey::Other, "A", {}, {}, false},
        {TreeKey::Insert, "a1 - Thing", {},
            {"info: You must Select the Category to Add the Item or Sub Category into!"}, true},
        // No level-scan or home-row checks for the key.
        {TreeKey::Insert, "B", true, {"ask: Do you wish to Add a Category ? ", "show: category", "parent: B"}, true},
        {TreeKey::Insert, "A", false, {"ask: Do you wish to Add a Category ? ", "show: item", "category: A"}, true},
        {TreeKey::Insert, "HOME PAGE", false, {"ask: Do you wish to Add a Category ? ", "show: item", "category: NONE"},
            true},
        {TreeKey::Insert, "HOME PAGE", true,
            {"ask: Do you wish to Add a Category ? ", "show: category", "parent: NONE"}, true},
        {TreeKey::Delete, "HOME PAGE", {}, {"info: Cannot delete the Home Page!"}, true},
        {TreeKey::Delete, "a1 - Thing", false, {"ask: Are You Sure ?"}, true},
        {TreeKey::Delete, "A2", false, {"ask: Are You Sure ?"}, true},
    };
    for (const auto& c : cases) {
        ui.log.clear();
        // Answers are cleared for each case, so a case without an answer never takes one left over
        // from an earlier case.
        ui.answers.clear();
        if (c.answer)
            ui.answers.enqueue(*c.answer);
        tree().selectRow(QString::fromLatin1(c.selected).isEmpty() ? -1 : tree().findText(QLatin1String(c.selected)));
        EXPECT_EQ(commands().keyPressed(c.key), c.used) << c.selected;
        EXPECT_EQ(outcome(), c.outcome) << c.selected;
    }
}

TEST_F(TreeCommandsTest, ToolbarDelete)
{
    EXPECT_EQ(run(&TreeCommands::toolbarDelete, QString()),
        QStringList {QStringLiteral("info: You must select an entry to delete!")});
    EXPECT_EQ(run(&TreeCommands::toolbarDelete, QStringLiteral("HOME PAGE")),
        QStringList {QStringLiteral("info: Cannot delete the Home Page!")});
    setAnswers(ui.answers, {true});
    // With autoRefresh at 0 the tree keeps its rows after the delete.
    state.autoRefresh = 0;
    EXPECT_EQ(run(&TreeCommands::toolbarDelete, QStringLiteral("A2")),
        (QStringList {"ask: Are You Sure ?", "info: Category Deleted!"}));
    EXPECT_TRUE(categoriesNamed(QStringLiteral("A2")).isEmpty());
    EXPECT_EQ(tree().findText(QStringLiteral("A2")), 4) << "no rebuild without auto refresh";

    state.catalogFileName.clear();
    EXPECT_EQ(run(&TreeCommands::toolbarDelete, QStringLiteral("A1")),
        (QStringList {QStringLiteral("info: You must Select or Create a CATALOG!"), QStringLiteral("page: 0")}));
}

TEST_F(TreeCommandsTest, ACategoryNamedHomePageIsTakenForTheHomeRow)
{
    // A real category named HOME PAGE with one item, so the tree shows the name twice.
    addCategory(QStringLiteral("HOME PAGE"), QStringLiteral("NONE"));
    addItem(QStringLiteral("h1"), QStringLiteral("HOME PAGE"));
    refresh();
    // The asserts make sure the row found is that category at level 2, not the home row.
    const int category = tree().findText(QStringLiteral("HOME PAGE"), 1);
    ASSERT_GT(category, 0);
    ASSERT_EQ(tree().level(category), 2);
    QStringList homeOpened;
    QObject listener; // goes before homeOpened
    QObject::connect(
        &state.events, &SessionEvents::homePageEditorWanted, &listener, [&] { homeOpened << QStringLiteral("home"); });

    tree().selectRow(category);
    ui.log.clear();
    // Opening it acts as on the home row, and both delete paths below refuse it the same way.
    commands().openSelectedRow();
    EXPECT_EQ(homeOpened, QStringList {QStringLiteral("home")});
    EXPECT_TRUE(commands().keyPressed(TreeKey::Delete));
    commands().toolbarDelete();
    EXPECT_EQ(ui.log, (QStringList {"info: Cannot delete the Home Page!", "info: Cannot delete the Home Page!"}));

    // A category or item added into it through the Insert key goes to the top instead.
    setAnswers(ui.answers, {true, false});
    // The first answer, yes, adds a category; the second, no, adds an item.
    commands().keyPressed(TreeKey::Insert);
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("NONE"));
    commands().keyPressed(TreeKey::Insert);
    EXPECT_EQ(items().text(ItemField::Category), QStringLiteral("NONE"));
}

TEST_F(TreeCommandsTest, RefreshCommands)
{
    QStringList dialogs;
    QObject listener; // goes before dialogs
    QObject::connect(&state.events, &SessionEvents::treeRefreshWanted, &listener,
        [&] { dialogs << QStringLiteral("tree refresh"); });
    addCategory(QStringLiteral("C"), QStringLiteral("NONE"));
    ui.log.clear();
    // refreshTree rebuilds at once and switches to page 0, picking up C, which was added after
    // setup. refreshTreeWithCriteria only asks for the criteria dialog through the session events.
    commands().refreshTree();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("page: 0")});
    EXPECT_GE(tree().findText(QStringLiteral("C")), 0);
    commands().refreshTreeWithCriteria();
    EXPECT_EQ(dialogs, QStringList {QStringLiteral("tree refresh")});

    // When the catalogue is not ready, each command switches to page 6 before the paths message.
    state.catalogReady = false;
    ui.log.clear();
    commands().refreshTree();
    commands().refreshTreeWithCriteria();
    EXPECT_EQ(ui.log, (QStringList {"page: 6", invalidPaths, "page: 6", invalidPaths}));

    // Without a catalogue file neither command emits the dialog request, which keeps the count at
    // one.
    state.catalogFileName.clear();
    ui.log.clear();
    commands().refreshTree();
    commands().refreshTreeWithCriteria();
    EXPECT_EQ(
        ui.log, (QStringList {"info: You must select a Catalog First!", "info: You must select a Catalog First!"}));
    EXPECT_EQ(dialogs.size(), 1);
}

TEST_F(TreeCommandsTest, DeletesRebuildTheTreeOnlyWithAutoRefresh)
{
    // With autoRefresh set, a delete rebuilds the tree, switches to page 0 and marks the tree
    // changed.
    state.autoRefresh = 1;
    setAnswers(ui.answers, {true, true});
    tree().selectRow(tree().findText(QStringLiteral("b1 - Thing")));
    commands().deleteItem();
    EXPECT_EQ(ui.log, (QStringList {"ask: Are You Sure ?", "info: Item Deleted!", "page: 0"}));
    EXPECT_EQ(tree().findText(QStringLiteral("b1 - Thing")), -1);
    EXPECT_TRUE(state.treeChanged);
    EXPECT_TRUE(itemsNumbered(QStringLiteral("b1")).isEmpty());

    // A category's items stay in the catalogue, out of the tree's reach: below the outside row.
    ui.log.clear();
    tree().selectRow(tree().findText(QStringLiteral("A1")));
    commands().deleteCategory();
    EXPECT_EQ(ui.log, (QStringList {"ask: Are You Sure ?", "info: Category Deleted!", "page: 0"}));
    EXPECT_EQ(itemsNumbered(QStringLiteral("a1")).size(), 1);
    // A1 is gone, and a1 now shows at level 2 under a NOT IN THE CATALOG row at level 1.
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 A", "3 A2", "2 B", "1 NOT IN THE CATALOG", "2 a1 - Thing*"}));
}

// A snapshot of the catalogue comes before each delete and before the first save of the day, not before later
// saves nor before a delete that is cancelled or finds nothing.
TEST_F(TreeCommandsTest, SnapshotsComeBeforeDeletesAndTheDaysFirstSave)
{
    const QString catalog = db().path();
    // The expectations show listSnapshots giving the newest first; prepending turns that into
    // oldest first.
    const auto reasons = [&] {
        QStringList oldestFirst;
        for (const Snapshot& s : listSnapshots(catalog))
            oldestFirst.prepend(s.reason);
        return oldestFirst;
    };
    ASSERT_EQ(reasons(), QStringList());
    select(QStringLiteral("A2"));
    commands().openSelectedRow();
    categories().setText(CategoryField::Description, QStringLiteral("first"));
    categories().save();
    categories().setText(CategoryField::Description, QStringLiteral("second"));
    // The second save on the same day adds no snapshot, so only one daily entry exists.
    categories().save();
    EXPECT_EQ(reasons(), QStringList {QStringLiteral("daily")});

    // The first answer, no, cancels the first item delete, which leaves no snapshot. The two yeses
    // then carry the item delete and the category delete.
    setAnswers(ui.answers, {false, true, true});
    select(QStringLiteral("b1 - Thing"));
    commands().deleteItem();
    EXPECT_EQ(reasons(), QStringList {QStringLiteral("daily")});
    commands().deleteItem();
    select(QStringLiteral("A2"));
    commands().deleteCategory();
    EXPECT_EQ(reasons(), (QStringList {"daily", "delete-item", "delete-category"}));
    EXPECT_EQ(listSnapshots(catalog).last().items, 2) << "the oldest holds the catalogue before any change";
}

TEST_F(TreeCommandsTest, ACancelledDeleteChangesNothing)
{
    state.autoRefresh = 1;
    state.treeChanged = false;
    // No answers are queued, so each delete stops at its question.
    for (const char* row : {"b1 - Thing", "A2"}) {
        ui.log.clear();
        tree().selectRow(tree().findText(QLatin1String(row)));
        commands().toolbarDelete();
        EXPECT_EQ(ui.log, QStringList {QStringLiteral("ask: Are You Sure ?")});
    }
    // Nothing was deleted, so the tree is not marked changed, and the counts stay at the fixture's
    // 2 items and 4 categories.
    EXPECT_FALSE(state.treeChanged);
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("Categories")), 4);
}

} // namespace

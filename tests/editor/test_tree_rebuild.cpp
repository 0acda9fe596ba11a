/*
 * Tests how the tree is rebuilt from the catalogue: the home row, categories under their parents
 * in index order, items under their categories, row levels, and item text of the form "number -
 * name". DemoTree runs on the demo catalogue, and TreeRebuild on the empty EditorTest catalogue
 * that each test fills. TreeFilterTest sets editor->treeFilter(), rebuilds with refreshTree(true)
 * and reads back the item numbers of the leaf rows. The cases cover letter case in parent names,
 * the exact parent "NONE", a chain of 3000 categories, null columns, fields the Items table lacks,
 * image files on disk, and a missing catalogue database.
 */
#include "EditorFixture.h"
#include "editor/TreeFilter.h"
#include "session/SettingsPage.h"

namespace {

using TreeRebuild = EditorTest;
using DemoTree = DemoEditorTest;

TEST_F(DemoTree, ShowsEveryCategoryAndItemInIndexOrder)
{
    refresh();
    const QStringList rows = treeRows();
    // 1 home row, 13 categories and 27 items give 41 rows.
    ASSERT_EQ(rows.size(), 1 + 13 + 27);
    EXPECT_EQ(rows.mid(0, 12),
        (QStringList {"1 HOME PAGE", "2 Cosy Textiles", "3 Throws and Blankets", "4 JL-T601 - Merino Wool Throw*",
            "4 JL-T602 - Chunky Knit Blanket*", "4 JL-T603 - Waffle Cotton Throw*", "3 Cushion Covers",
            "4 JL-T701 - Linen Cushion Cover*", "4 JL-T702 - Velvet Cushion Cover*",
            "4 JL-T703 - Embroidered Wool Cushion Cover*", "2 Gifts", "3 Gift Boxes"}));
    // Sub-categories in the parents index order (stored order among equal parents), not by name.
    const int fragrance = tree().findText(QStringLiteral("Home Fragrance"));
    EXPECT_EQ(rows.mid(fragrance, 3), (QStringList {"2 Home Fragrance", "3 Candles", "4 Pillar Candles"}));
    EXPECT_EQ(rows.last(), QStringLiteral("4 JL-K503 - Block Print Tablecloth*"));
    // The rebuild leaves the home row expanded, nothing selected, and a single logged switch to
    // ItemsCatsPage.
    EXPECT_TRUE(tree().isExpanded(0));
    EXPECT_EQ(tree().selectedRow(), -1);
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("page: %1").arg(ItemsCatsPage)});
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(DemoTree, RowItemNumbersFollowEveryRebuild)
{
    refresh();
    const int row = tree().findText(QStringLiteral("JL-G802 - Tea Lover's Gift Box"));
    // Row 0 is the home row, which has no item number (checked below), so a real item row must
    // come after it.
    ASSERT_GT(row, 0);
    EXPECT_EQ(tree().rowItemNumber(row), QStringLiteral("JL-G802"));
    EXPECT_EQ(tree().rowItemNumber(0), QString());

    // "Aardvark Gifts" sorts before every demo category and becomes row 1 with its item at row 2.
    // This shifts every later row by two, and rowItemNumber must follow the new positions.
    addCategory(QStringLiteral("Aardvark Gifts"), QStringLiteral("NONE"));
    addItem(QStringLiteral("A-1"), QStringLiteral("Aardvark Gifts"));
    refresh();
    EXPECT_EQ(tree().text(1), QStringLiteral("Aardvark Gifts"));
    EXPECT_EQ(tree().rowItemNumber(2), QStringLiteral("A-1"));
    EXPECT_EQ(tree().rowItemNumber(tree().findText(QStringLiteral("JL-G802 - Tea Lover's Gift Box"))),
        QStringLiteral("JL-G802"));
}

TEST_F(TreeRebuild, ACatalogueWithoutCategoriesShowsTheHomeRowAndStaysOnItsPage)
{
    refresh();
    EXPECT_EQ(treeRows(), QStringList {QStringLiteral("1 HOME PAGE")});
    // Within the tree, an item whose category is "NONE" has no parent category, so the outside row
    // picks it up.
    addItem(QStringLiteral("1"), QStringLiteral("NONE")); // out of reach: below the outside row
    refresh();
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "1 NOT IN THE CATALOG", "2 1 - Thing*"}));
    // Even when the outside row appears, the rebuild does not go to page 0.
    EXPECT_FALSE(ui.log.contains(QStringLiteral("page: 0")));
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(TreeRebuild, ThreeLevelsAndTheItemRowText)
{
    addCategory(QStringLiteral("A"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("B"), QStringLiteral("A"));
    addItem(QStringLiteral("12345"), QStringLiteral("B"), QStringLiteral("Blue vase"));
    // The double blank in the name is kept in the row text as stored.
    addItem(QStringLiteral("7 7"), QStringLiteral("B"), QStringLiteral("Two  blanks"));
    refresh();
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 A", "3 B", "4 12345 - Blue vase*", "4 7 7 - Two  blanks*"}));
}

TEST_F(TreeRebuild, SubCategoriesComeBeforeItemsAndUnreachableRowsGoBelowTheOutsideRow)
{
    addCategory(QStringLiteral("Zed"), QStringLiteral("NONE"));
    addItem(QStringLiteral("z1"), QStringLiteral("Zed"));
    addCategory(QStringLiteral("Sub"), QStringLiteral("zed")); // the index ignores letter case
    // Orphan's parent does not exist, and Self is its own parent, so neither reaches the home row.
    addCategory(QStringLiteral("Orphan"), QStringLiteral("Deleted Parent"));
    addItem(QStringLiteral("o1"), QStringLiteral("Orphan"));
    addCategory(QStringLiteral("Self"), QStringLiteral("Self"));
    addCategory(QStringLiteral("Lower"), QStringLiteral("none")); // top level only when exactly "NONE"
    addItem(QStringLiteral("n1"), QStringLiteral("NONE"));
    refresh();
    // Sub comes before z1 although it was added after it, because sub-categories precede items.
    // Below the outside row, Lower, Orphan and Self come in name order, followed by the loose item
    // n1.
    EXPECT_EQ(treeRows(),
        (QStringList {"1 HOME PAGE", "2 Zed", "3 Sub", "3 z1 - Thing*", "1 NOT IN THE CATALOG", "2 Lower", "2 Orphan",
            "3 o1 - Thing*", "2 Self", "2 n1 - Thing*"}));
}

TEST_F(TreeRebuild, ACategoryNamedNoneDoesNotWalkIntoTheTopLevelAgain)
{
    addCategory(QStringLiteral("Apples"), QStringLiteral("NONE"));
    // A category named "None" hangs under "NONE". "Under none" names "none", which matches the
    // category None without regard to case.
    addCategory(QStringLiteral("None"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("Pears"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("Under none"), QStringLiteral("none"));
    refresh();
    // Under none sits below the category None, and the walk does not restart the top level there;
    // otherwise Apples, None and Pears would repeat under None.
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 Apples", "2 None", "3 Under none", "2 Pears"}));
}

TEST_F(TreeRebuild, ADeepChainOfCategoriesIsWalkedWithoutRecursion)
{
    // The transaction groups the 3001 inserts.
    db().transaction([&] {
        addCategory(QStringLiteral("c0"), QStringLiteral("NONE"));
        for (int i = 1; i < 3000; ++i)
            addCategory(QStringLiteral("c%1").arg(i), QStringLiteral("c%1").arg(i - 1));
        addItem(QStringLiteral("deep"), QStringLiteral("c2999"));
    });
    refresh();
    // The home row, 3000 categories and 1 item give 3002 rows.
    ASSERT_EQ(tree().rowCount(), 3002);
    // The home row is level 1 and c0 is level 2, so c2999 at row 3000 is level 3001 and its item
    // is one level deeper.
    EXPECT_EQ(tree().level(3000), 3001);
    EXPECT_EQ(tree().text(3001), QStringLiteral("deep - Thing"));
    EXPECT_EQ(tree().level(3001), 3002);
}

TEST_F(TreeRebuild, NullNumbersAndNamesShowAsEmptyText)
{
    addCategory(QStringLiteral("A"), QStringLiteral("NONE"));
    // This item row sets only its category, so its number and name are null.
    addRow(db(), QStringLiteral("Items"), {{QStringLiteral("category"), QStringLiteral("A")}});
    refresh();
    // Null number and name become empty text around " - ", hence "3  - *".
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 A", "3  - *"}));
    EXPECT_EQ(tree().rowItemNumber(2), QString());
}

// One item per row of the table, each in its own category; the filter keeps some of them.
class TreeFilterTest : public EditorTest
{
protected:
    // The helper replaces the whole filter, rebuilds with it applied, and collects the item
    // numbers of the leaf rows in tree order.
    QStringList shownItems(const TreeFilter& filter)
    {
        editor->treeFilter() = filter;
        editor->refreshTree(true);
        QStringList shown;
        for (int i = 0; i < tree().rowCount(); ++i) {
            if (tree().isLeaf(i))
                shown << tree().rowItemNumber(i);
        }
        return shown;
    }
};

TEST_F(TreeFilterTest, EveryOperatorOnTextAndNumbers)
{
    addCategory(QStringLiteral("C"), QStringLiteral("NONE"));
    // Each item goes into category C with the name "Thing". Description and price are QVariants,
    // so nulls and non-numeric text can be stored.
    const auto item = [&](const char* number, const QVariant& description, const QVariant& price) {
        addItem(QLatin1String(number), QStringLiteral("C"), QStringLiteral("Thing"),
            {{QStringLiteral("item description"), description}, {QStringLiteral("sale price"), price}});
    };
    item("1", QStringLiteral("Blue Vase"), 19.5);
    item("2", QStringLiteral("blue vase"), 20.5);
    item("3", QStringLiteral("Vase"), 21.49);
    item("4", QVariant(), QVariant());
    item("5", QStringLiteral("7"), QStringLiteral("abc"));
    // Traced on the five items: contains is case-sensitive, so item 2 fails "Vase". For greater
    // and less, both sides are rounded to whole numbers: 19.5 and 20.5 give 20 and 21.49 gives 21,
    // so "> 20" keeps only item 3 and "< 21" keeps items 1 and 2. Equals 19.5 keeps only item 1,
    // so it is not rounded that way. Item 4's null price and item 5's "abc" pass no numeric test,
    // while not-equal and an empty contains keep the null description.
    const struct
    {
        const char* field;
        QString op;
        const char* criterion;
        QStringList shown;
    } cases[] = {
        {"item description", TreeFilter::containsOperator, "Vase", {"1", "3"}},
        {"item description", TreeFilter::equalsOperator, "Vase", {"3"}},
        {"item description", TreeFilter::equalsOperator, "", {"4"}}, // null reads as the empty text
        {"item description", TreeFilter::notEqualOperator, "Vase", {"1", "2", "4", "5"}},
        {"item description", TreeFilter::containsOperator, "", {"1", "2", "3", "4", "5"}},
        {"sale price", TreeFilter::equalsOperator, "19.5", {"1"}},
        {"sale price", TreeFilter::greaterOperator, "20", {"3"}}, // 19.5 and 20.5 both round to 20
        {"sale price", TreeFilter::lessOperator, "21", {"1", "2"}},
        {"sale price", TreeFilter::greaterOperator, "20.5", {"3"}}, // the criterion rounds to 20 as well
        {"sale price", TreeFilter::lessOperator, "abc", {}}, // no number to compare with
        {"item description", TreeFilter::greaterOperator, "6", {"5"}}, // text that is a number compares
        {"SALE PRICE", TreeFilter::lessOperator, "100", {"1", "2", "3"}}, // field names ignore case
    };
    for (const auto& c : cases) {
        TreeFilter filter;
        filter.fieldName = QLatin1String(c.field);
        filter.op = c.op;
        filter.criterion = QLatin1String(c.criterion);
        // The message names the field, operator and criterion of the case that failed.
        EXPECT_EQ(shownItems(filter), c.shown) << c.field << ' ' << c.op.toStdString() << ' ' << c.criterion;
    }
}

TEST_F(TreeFilterTest, FieldsTheTableLacks)
{
    addCategory(QStringLiteral("C"), QStringLiteral("NONE"));
    addItem(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("Thing"), {{QStringLiteral("image"), "a.jpg"}});
    addItem(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("Thing"), {{QStringLiteral("image"), "b.gif"}});
    const struct
    {
        const char* field;
        QString op;
        const char* criterion;
        QStringList shown;
    } cases[] = {
        {"image name", TreeFilter::containsOperator, "gif", {"2"}}, // "Image Name" means the item's image
        {"", TreeFilter::equalsOperator, "anything", {"1", "2"}}, // no field: no value test
        {"no such field", TreeFilter::equalsOperator, "", {"1", "2"}}, // reads as null
        {"no such field", TreeFilter::equalsOperator, "x", {}},
        {"\"; DROP TABLE Items; --", TreeFilter::equalsOperator, "x", {}},
    };
    for (const auto& c : cases) {
        TreeFilter filter;
        filter.fieldName = QLatin1String(c.field);
        filter.op = c.op;
        filter.criterion = QLatin1String(c.criterion);
        EXPECT_EQ(shownItems(filter), c.shown) << c.field;
    }
    // Items still has both of its rows after all the cases.
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 2);
}

TEST_F(TreeFilterTest, TheNoImageTestHidesItemsWhoseFileOpens)
{
    addCategory(QStringLiteral("C"), QStringLiteral("NONE"));
    // here.jpg is created empty in the local image folder, so g "here"'s file opens.
    QFile file(state.paths.localImagePath + QStringLiteral("here.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // folder.jpg is a directory, not a file that opens, so the item "dir" counts as having no
    // image.
    QDir().mkpath(state.paths.localImagePath + QStringLiteral("folder.jpg"));
    addItem(
        QStringLiteral("here"), QStringLiteral("C"), QStringLiteral("Thing"), {{QStringLiteral("image"), "here.jpg"}});
    addItem(
        QStringLiteral("gone"), QStringLiteral("C"), QStringLiteral("Thing"), {{QStringLiteral("image"), "gone.jpg"}});
    addItem(QStringLiteral("none"), QStringLiteral("C"), QStringLiteral("Thing"));
    addItem(
        QStringLiteral("dir"), QStringLiteral("C"), QStringLiteral("Thing"), {{QStringLiteral("image"), "folder.jpg"}});

    TreeFilter filter;
    filter.noImage = true;
    filter.op = TreeFilter::equalsOperator;
    // Only "here" is hidden: "gone" names a missing file and "none" has no image at all.
    EXPECT_EQ(shownItems(filter), (QStringList {"gone", "none", "dir"}));

    // Both tests apply: the last field name stays with the no-image flag.
    filter.fieldName = QStringLiteral("item number");
    filter.op = TreeFilter::notEqualOperator;
    filter.criterion = QStringLiteral("none");
    // The not-equal test on the item number now also hides "none", leaving "gone" and "dir".
    EXPECT_EQ(shownItems(filter), (QStringList {"gone", "dir"}));
}

TEST_F(TreeFilterTest, HidingEveryItemKeepsEveryCategoryAndAnUnfilteredRebuildBringsThemBack)
{
    addCategory(QStringLiteral("A"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("B"), QStringLiteral("A"));
    addItem(QStringLiteral("1"), QStringLiteral("B"));
    TreeFilter filter;
    filter.fieldName = QStringLiteral("item name");
    filter.op = TreeFilter::equalsOperator;
    filter.criterion = QStringLiteral("nothing like it");
    EXPECT_TRUE(shownItems(filter).isEmpty());
    // A and B stay although no item is left under them.
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 A", "3 B"}));
    // refresh() rebuilds without the filter, so item 1 returns while the filter is still set.
    refresh();
    EXPECT_EQ(treeRows(), (QStringList {"1 HOME PAGE", "2 A", "3 B", "4 1 - Thing*"}));
}

TEST_F(TreeRebuild, WithoutACatalogueTheTreeHoldsTheHomeRowOnly)
{
    // Without a catalogue database, the rebuild shows only the home row.
    state.catalogDb.reset();
    refresh();
    EXPECT_EQ(treeRows(), QStringList {QStringLiteral("1 HOME PAGE")});
}

} // namespace

/*
 * Tests PageMap, which gives each category row its frame, body and list page names by row index,
 * and resolves each body page to the nearest described ancestor or to homebody.htm. It also
 * numbers item pages and writes those numbers, and category row indexes, back to the catalogue's
 * pointer column. Fixture tests build from the database with buildCategoryPages and
 * buildItemPages. Plain tests feed rows straight to setCategories to cover resolution and lookup
 * without a database. Lookups by name are exact and return "NOT FOUND" on a miss, while membership
 * of the tree compares names without regard to case.
 */
#include "GeneratorFixture.h"
#include "support/FifoFeeder.h"

namespace {

using PageMapTest = GeneratorTest;

// Builds rows as the map would. Row i gets sub{i}.htm and subi{i}.htm, and its fourth value is
// subp{i}.htm when i is in described and "EMPTY" otherwise. For example, rows({{"A","B"}},{0})
// gives A, sub0.htm, B, subp0.htm, subi0.htm.
QList<CategoryPage> rows(
    std::initializer_list<std::pair<const char*, const char*>> nameParent, std::initializer_list<int> described = {})
{
    QList<CategoryPage> out;
    for (const auto& [name, parent] : nameParent) {
        const int i = int(out.size());
        const bool hasDescription = std::find(described.begin(), described.end(), i) != described.end();
        out.append({QString::fromUtf8(name), QStringLiteral("sub%1.htm").arg(i), QString::fromUtf8(parent),
            hasDescription ? QStringLiteral("subp%1.htm").arg(i) : QStringLiteral("EMPTY"),
            QStringLiteral("subi%1.htm").arg(i)});
    }
    return out;
}

// Collects each row's resolved body page in row order.
QStringList bodyPages(const PageMap& map)
{
    QStringList out;
    for (const CategoryPage& row : map.categoryPages())
        out << row.bodyPage;
    return out;
}

TEST_F(PageMapTest, BuildsCategoryRowsResolvesBodyPagesAndStoresPointers)
{
    addCategory(QStringLiteral("Tools"), QStringLiteral("NONE"),
        {{QStringLiteral("category description"), QStringLiteral("All tools")}});
    addCategory(QStringLiteral("Saws"), QStringLiteral("Tools"));
    addCategory(QStringLiteral("Hand saws"), QStringLiteral("Saws"));
    addCategory(QStringLiteral("Garden"), QStringLiteral("NONE"));
    // Set to 77 first, so the check below shows the build writes each row's own index.
    state.catalogDb->run(QStringLiteral("UPDATE Categories SET pointer = 77"));

    map.buildCategoryPages(state);

    ASSERT_EQ(map.categoryCount(), 4);
    const CategoryPage& saws = map.categoryPages()[1];
    EXPECT_EQ(saws.name, QStringLiteral("Saws"));
    EXPECT_EQ(saws.framePage, QStringLiteral("sub1.htm"));
    EXPECT_EQ(saws.parent, QStringLiteral("Tools"));
    EXPECT_EQ(saws.listPage, QStringLiteral("subi1.htm"));
    // Saws and Hand saws have no description and inherit Tools' subp0.htm two levels down. Garden
    // has neither a description nor a described ancestor, so it gets homebody.htm.
    EXPECT_EQ(bodyPages(map),
        QStringList({QStringLiteral("subp0.htm"), QStringLiteral("subp0.htm"), QStringLiteral("subp0.htm"),
            QStringLiteral("homebody.htm")}));
    const QList<Record> stored = rowsInStoredOrder(*state.catalogDb, QStringLiteral("Categories"));
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].integer(QStringLiteral("pointer")), i);
    EXPECT_EQ(map.parentIndex(0), PageMap::noParent);
    EXPECT_EQ(map.parentIndex(2), 1);
    // Checked by exact name: "saws" finds no children.
    EXPECT_TRUE(map.hasSubCategories(QStringLiteral("Saws")));
    EXPECT_FALSE(map.hasSubCategories(QStringLiteral("saws")));
    EXPECT_FALSE(map.hasSubCategories(QStringLiteral("Garden")));
}

TEST(PageMapResolution, EndsForMissingParentsCyclesAndUsesTheNearestDescribedAncestor)
{
    struct Case
    {
        const char* what;
        QList<CategoryPage> categories;
        QStringList bodies;
    };
    const Case cases[] = {
        {"parent names no category", rows({{"A", "Nobody"}, {"B", "A"}}),
            {QStringLiteral("homebody.htm"), QStringLiteral("homebody.htm")}},
        {"parent differs in letter case", rows({{"Tools", "NONE"}, {"Saws", "tools"}}, {0}),
            {QStringLiteral("subp0.htm"), QStringLiteral("homebody.htm")}},
        {"two rows naming each other", rows({{"A", "B"}, {"B", "A"}}),
            {QStringLiteral("homebody.htm"), QStringLiteral("homebody.htm")}},
        {"own parent", rows({{"A", "A"}}), {QStringLiteral("homebody.htm")}},
        {"ring above a row", rows({{"A", "B"}, {"B", "A"}, {"C", "A"}}),
            {QStringLiteral("homebody.htm"), QStringLiteral("homebody.htm"), QStringLiteral("homebody.htm")}},
        {"ring with a description", rows({{"A", "B"}, {"B", "A"}, {"C", "A"}}, {1}),
            {QStringLiteral("subp1.htm"), QStringLiteral("subp1.htm"), QStringLiteral("subp1.htm")}},
        {"child listed before its parent", rows({{"Leaf", "Mid"}, {"Mid", "Top"}, {"Top", "NONE"}}, {2}),
            {QStringLiteral("subp2.htm"), QStringLiteral("subp2.htm"), QStringLiteral("subp2.htm")}},
        {"nearest ancestor wins", rows({{"Top", "NONE"}, {"Mid", "Top"}, {"Leaf", "Mid"}}, {0, 1}),
            {QStringLiteral("subp0.htm"), QStringLiteral("subp1.htm"), QStringLiteral("subp1.htm")}},
        {"first of two equal names is the parent", rows({{"P", "NONE"}, {"P", "NONE"}, {"C", "P"}}, {1}),
            {QStringLiteral("homebody.htm"), QStringLiteral("subp1.htm"), QStringLiteral("homebody.htm")}},
    };
    for (const Case& c : cases) {
        PageMap map;
        map.setCategories(c.categories);
        EXPECT_EQ(bodyPages(map), c.bodies) << c.what;
    }
}

TEST(PageMapLookup, NamesAreExactAndTheFirstRowWins)
{
    PageMap map;
    // The duplicate Tools at row 2 is never returned. The quotes, pipes and non-ASCII letters in
    // row 1's name are matched as they stand.
    map.setCategories(rows({{"Tools", "NONE"}, {"Ünïcode \"quoted\" |bar|", "NONE"}, {"Tools", "NONE"}}));
    EXPECT_EQ(map.categoryPageFor(QStringLiteral("Tools")), QStringLiteral("sub0.htm"));
    EXPECT_EQ(map.categoryPageFor(QStringLiteral("tools")), QStringLiteral("NOT FOUND"));
    EXPECT_EQ(map.categoryPageFor(QStringLiteral("Ünïcode \"quoted\" |bar|")), QStringLiteral("sub1.htm"));
    EXPECT_EQ(map.categoryPageFor(QStringLiteral("ünïcode \"quoted\" |bar|")), QStringLiteral("NOT FOUND"));
    // An empty name misses like any other unknown name.
    EXPECT_EQ(map.categoryPageFor(QString()), QStringLiteral("NOT FOUND"));
}

TEST_F(PageMapTest, ItemsWithoutPicturesAreLeftOutAndTheRestNumberedWithoutGaps)
{
    const QString images = home.file(QStringLiteral("images/"));
    // folder.jpg is made as a directory, so it does not count as a picture. b.jpg is never
    // created, and D names no image.
    ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("folder.jpg")));
    for (const char* name : {"a.jpg", "c.jpg"}) {
        QFile f(images + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    state.paths.localImagePath = images;
    run.context().includeItemsWithoutImages = false;
    addCategory(QStringLiteral("X"), QStringLiteral("NONE"));
    addItem(QStringLiteral("A"), QStringLiteral("X"), {{QStringLiteral("image"), QStringLiteral("a.jpg")}});
    addItem(QStringLiteral("B"), QStringLiteral("X"), {{QStringLiteral("image"), QStringLiteral("b.jpg")}});
    addItem(QStringLiteral("C"), QStringLiteral("X"), {{QStringLiteral("image"), QStringLiteral("c.jpg")}});
    addItem(QStringLiteral("D"), QStringLiteral("X"));
    addItem(QStringLiteral("E"), QStringLiteral("X"), {{QStringLiteral("image"), QStringLiteral("folder.jpg")}});
    // Set to 9 first, so the check below shows the build overwrites every item's pointer.
    state.catalogDb->run(QStringLiteral("UPDATE Items SET pointer = 9"));

    map.buildItemPages(state, run.context().includeItemsWithoutImages);

    ASSERT_EQ(map.itemPageCount(), 2);
    EXPECT_EQ(map.itemPages()[0].itemNumber, QStringLiteral("A"));
    EXPECT_EQ(map.itemPages()[1].itemNumber, QStringLiteral("C"));
    EXPECT_EQ(map.itemPageFor(QStringLiteral("C")), QStringLiteral("item1.htm"));
    EXPECT_EQ(map.itemPageFor(QStringLiteral("B")), QStringLiteral("NOT FOUND"));
    QList<int> pointers;
    for (const Record& r : rowsInStoredOrder(*state.catalogDb, QStringLiteral("Items")))
        pointers << r.integer(QStringLiteral("pointer"));
    // A takes page 0 and C page 1. B, D and E get no page and are written as 0, the same value as
    // the first page.
    EXPECT_EQ(pointers, QList<int>({0, 0, 1, 0, 0}));
    // Checks a page index and an item number together: index 0 belongs to A, not to B.
    EXPECT_TRUE(map.itemHasPage(0, QStringLiteral("A")));
    EXPECT_FALSE(map.itemHasPage(0, QStringLiteral("B")));

    // Every item counts when they are included; a later run numbers from 0 again.
    run.context().includeItemsWithoutImages = true;
    deleteRow(*state.catalogDb, QStringLiteral("Items"), 1);
    // With every item included, the four rows left after the deletion are numbered afresh: B takes
    // item0.htm and E item3.htm.
    map.buildItemPages(state, run.context().includeItemsWithoutImages);
    ASSERT_EQ(map.itemPageCount(), 4);
    EXPECT_EQ(map.itemPageFor(QStringLiteral("B")), QStringLiteral("item0.htm"));
    EXPECT_EQ(map.itemPageFor(QStringLiteral("E")), QStringLiteral("item3.htm"));

    state.catalogDb->run(QStringLiteral("DELETE FROM Items"));
    // An empty table gives no pages and is not an error.
    map.buildItemPages(state, run.context().includeItemsWithoutImages);
    EXPECT_EQ(map.itemPageCount(), 0);
}

// What the catalogue tree shows outside (below a deleted category, in a ring of parents) gets no pages: its items
// none in the map, its categories none from the writers. Names compare as the engine does, as in the tree.
TEST_F(PageMapTest, RowsOutsideTheTreeGetNoPages)
{
    addCategory(QStringLiteral("Tools"), QStringLiteral("NONE"));
    // Saws joins the tree through "tools" although letter case differs.
    addCategory(QStringLiteral("Saws"), QStringLiteral("tools"));
    addCategory(QStringLiteral("Vases"), QStringLiteral("Pottery"));
    addCategory(QStringLiteral("Tall"), QStringLiteral("Vases"));
    addCategory(QStringLiteral("Loop"), QStringLiteral("Loop"));
    // "none" is not taken as the root marker, so Lower is left out of the tree.
    addCategory(QStringLiteral("Lower"), QStringLiteral("none"));
    int n = 0;
    // I1 (Saws) and I5 (SAWS) reach the tree. Vases has a missing parent, Tall sits under Vases,
    // Gone names nothing, Loop is its own parent, and NONE is the root marker rather than a
    // category, so those items get no page.
    for (const char* category : {"Saws", "Vases", "Gone", "Tall", "SAWS", "Loop", "NONE"})
        addItem(QStringLiteral("I%1").arg(++n), QLatin1String(category));
    run.context().includeItemsWithoutImages = true;
    map.buildItemPages(state, run.context().includeItemsWithoutImages);
    map.buildCategoryPages(state);

    QStringList withPages;
    for (const ItemPage& page : map.itemPages())
        withPages << page.itemNumber;
    EXPECT_EQ(withPages, (QStringList {"I1", "I5"}));
    QList<int> pointers;
    for (const Record& r : rowsInStoredOrder(*state.catalogDb, QStringLiteral("Items")))
        pointers << r.integer(QStringLiteral("pointer"));
    // Only I5 holds a non-zero pointer: it is page 1, and I1, page 0, writes 0 like the items left
    // out.
    EXPECT_EQ(pointers, QList<int>({0, 0, 0, 0, 1, 0, 0}));
    QStringList inTree;
    for (const CategoryPage& row : map.categoryPages()) {
        if (map.inTree(row.name))
            inTree << row.name;
    }
    EXPECT_EQ(inTree, (QStringList {"Tools", "Saws"}));
    EXPECT_EQ(map.categoryCount(), 6) << "the map keeps every row, so page numbers do not move";
}

// Whether an item's picture is there is found without opening it: a pipe named as a picture must not hold the run.
TEST_F(PageMapTest, APictureThatIsAPipeGivesNoPageAndIsNotOpened)
{
    const QString images = home.file(QStringLiteral("images/"));
    ASSERT_TRUE(QDir().mkpath(images));
    // A named pipe fed the byte "x". Opening it for reading would wait for the feeder, so a check
    // that opens the file would hold the run.
    FifoFeeder feeder(images + QStringLiteral("pipe.jpg"), "x");
    ASSERT_TRUE(feeder.made());
    state.paths.localImagePath = images;
    run.context().includeItemsWithoutImages = false;
    addCategory(QStringLiteral("X"), QStringLiteral("NONE"));
    addItem(QStringLiteral("P"), QStringLiteral("X"), {{QStringLiteral("image"), QStringLiteral("pipe.jpg")}});
    map.buildItemPages(state, run.context().includeItemsWithoutImages);
    // A pipe is not a regular file, so it counts as no picture.
    EXPECT_EQ(map.itemPageCount(), 0);
    EXPECT_FALSE(feeder.wasRead());
}

TEST_F(PageMapTest, TablesGrowPastTheirOldLimits)
{
    // One transaction keeps the 2620 inserts quick. Every item is filed under C0.
    state.catalogDb->transaction([&] {
        for (int i = 0; i < 2100; ++i)
            addItem(QStringLiteral("N%1").arg(i), QStringLiteral("C0"));
        for (int i = 0; i < 520; ++i)
            addCategory(QStringLiteral("C%1").arg(i), QStringLiteral("NONE"));
    });
    map.buildItemPages(state, run.context().includeItemsWithoutImages);
    map.buildCategoryPages(state);
    EXPECT_EQ(map.itemPageFor(QStringLiteral("N2099")), QStringLiteral("item2099.htm"));
    EXPECT_EQ(map.categoryPages()[10].framePage, QStringLiteral("sub10.htm"));
    EXPECT_EQ(map.categoryPages()[10].listPage, QStringLiteral("subi10.htm"));
    EXPECT_EQ(map.categoryPageFor(QStringLiteral("C519")), QStringLiteral("sub519.htm"));
    // Pointer write-back at this size still equals the page number: N2050 is row 2050 and holds
    // 2050.
    EXPECT_EQ(
        rowsWithKey(*state.catalogDb, QStringLiteral("Items"), QStringLiteral("item number"), QStringLiteral("N2050"))
            .first()
            .integer(QStringLiteral("pointer")),
        2050);
}

} // namespace

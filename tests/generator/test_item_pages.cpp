/*
 * Checks that SiteWriter::writeItemPages fills each token of an item style sheet. It also checks
 * that an item's own sheet wins over its category's sheet, that prices follow the default locale,
 * that items with no page are skipped, and that STOP ends the run cleanly. SetUp builds the shared
 * catalogue: a "Tools" category with Size and Color order fields, and four items whose categories
 * match exactly, differ in letter case, name nothing, or carry their own sheet. Each test calls
 * loadAndMap() before writing, then reads the pages back through page().
 */
#include "GeneratorFixture.h"

namespace {

class ItemPagesTest : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        GenerationContext& g = run.context();
        g.linkPrefix = QStringLiteral("/shop/");
        g.cgirunPath = QStringLiteral("/cgi-bin/");
        g.scriptPath = QStringLiteral("/carts/");
        setProfile(
            {{QStringLiteral("carttype"), QStringLiteral("2")}, {QStringLiteral("Phone"), QStringLiteral("555")}});
        // The scheme's item background #000001 never shows in the expected Tools pages, because
        // the category's own background value is used instead.
        setScheme({{QStringLiteral("item style sheet"),
                       sheet(QStringLiteral("scheme.sty"), "SCHEME |itemnum||orderfld1||back|")},
            {QStringLiteral("item bkg color"), QStringLiteral("#000001")}, {QStringLiteral("thumb height"), 75},
            {QStringLiteral("thumb width"), 100}});
        // The rows come as Size S, Color Red, Size M, yet the pages list Size with both S and M,
        // so options are grouped by field name, not by row order.
        for (const auto& [field, option] : {std::pair {"Size", "S"}, {"Color", "Red"}, {"Size", "M"}})
            addRow(*state.catalogDb, QStringLiteral("fields"),
                {{QStringLiteral("field name"), QLatin1String(field)},
                    {QStringLiteral("option"), QLatin1String(option)}});
        // Separators between tokens let each expected line show which token made which value. The
        // mixed case in |UDF2| and |Udf3| shows that token names match whatever their case.
        const QString full = sheet(QStringLiteral("item.sty"),
            "|orderfld1|\n|orderfld2|\n|orderfld3|\n"
            "|returntoparent|;|parent|;|carttype|;|cgirunpath|;|scriptpath|\n"
            "|price|;|url_price|;|retail|\n"
            "|thumbheight|x|thumbwidth|\n"
            "|description|;|itemnum|;|url_itemnum|;|itemname|;|url_itemname|;|shipclass|\n"
            "|udf1|,|UDF2|,|Udf3|,|udf4|,|udf5|;|phone|;|back|");
        // The trailing comma in "Size,Color," adds no third field, so |orderfld3| comes out empty
        // and leaves a blank line.
        addCategory(QStringLiteral("Tools"), QStringLiteral("NONE"),
            {{QStringLiteral("fields"), QStringLiteral("Size,Color,")}, {QStringLiteral("item style sheet"), full},
                {QStringLiteral("background item image"), QStringLiteral("#0000AA")}});
        // The blank in "A 1" shows the URL form, A+1. The |x|, the CRLF and the non-ASCII text in
        // the description pass through unchanged and are not treated as tokens.
        addItem(QStringLiteral("A 1"), QStringLiteral("Tools"),
            {{QStringLiteral("item name"), QStringLiteral("Blue Widget Large")},
                {QStringLiteral("item description"), QStringLiteral("Desc <b>|x|</b>\r\nÜnï")},
                {QStringLiteral("sale price"), 1234.5}, {QStringLiteral("retail"), 2000},
                {QStringLiteral("UDF1"), QStringLiteral("u1")}, {QStringLiteral("UDF2"), QStringLiteral("u2")},
                {QStringLiteral("UDF3"), QStringLiteral("u3")}, {QStringLiteral("UDF4"), QStringLiteral("u4")},
                {QStringLiteral("UDF5"), QStringLiteral("u5")}});
        addItem(QStringLiteral("B"), QStringLiteral("tools"),
            {{QStringLiteral("ship class"), 3}, {QStringLiteral("item name"), QStringLiteral("Bolt")}});
        addItem(QStringLiteral("C"), QStringLiteral("Nowhere"));
        // D uses own.sty in place of the category's item sheet.
        addItem(QStringLiteral("D"), QStringLiteral("Tools"),
            {{QStringLiteral("style sheet"), sheet(QStringLiteral("own.sty"), "OWN |itemnum|")}});
    }
};

TEST_F(ItemPagesTest, WritesEveryItemTokenByteForByte)
{
    loadAndMap();
    SiteWriter(state, ui, run).writeItemPages();

    EXPECT_TRUE(ui.messages().isEmpty());
    // The first status line names the item by its item name, not its number.
    EXPECT_EQ(ui.log.first(), QStringLiteral("status: Creating Item: Blue Widget Large"));
    // Order-field labels are padded to ten characters ("Size" plus six blanks). 1234.5 becomes
    // $1,234.50 while |url_price| keeps 1234.5. |phone| writes nothing here even though the
    // profile sets it. A sets no ship class, yet the token gives 1. The category's #0000AA comes
    // out as bgcolor=#AA0000, with the first and last pairs swapped.
    EXPECT_EQ(page(QStringLiteral("item0.htm")),
        QString::fromUtf8("Size      : <select name=Size><option>S<option>M</select>\n"
                          "Color     : <select name=Color><option>Red</select>\n\n"
                          "sub0.htm;Tools;2;/cgi-bin/;/carts/\n"
                          "$1,234.50;1234.5;$2,000.00\n"
                          "75x100\n"
                          "Desc <b>|x|</b>\r\nÜnï;A 1;A+1;Blue Widget Large;Blue+Widget+Large;1\n"
                          "u1,u2,u3,u4,u5;;bgcolor=#AA0000")
            .toUtf8());
    // The category is found without regard to case, but the page map knows only its exact name.
    EXPECT_EQ(page(QStringLiteral("item1.htm")),
        "Size      : <select name=Size><option>S<option>M</select>\n"
        "Color     : <select name=Color><option>Red</select>\n\n"
        ";tools;2;/cgi-bin/;/carts/\n"
        ";;\n"
        "75x100\n"
        ";B;B;Bolt;Bolt;3\n"
        ",,,,;;bgcolor=#AA0000");
    // An item whose category is no category is outside the tree: it gets no page.
    EXPECT_EQ(map.itemPageFor(QStringLiteral("C")), PageMap::notFound);
    // Pages are numbered only over the items that get one: A 1, B and D take item0 to item2, so no
    // item3 exists.
    EXPECT_EQ(page(QStringLiteral("item2.htm")), "OWN D");
    EXPECT_FALSE(exists(QStringLiteral("item3.htm")));
}

// An order field whose name holds a blank posts under its whole name.
TEST_F(ItemPagesTest, AnOrderFieldNameWithABlankIsQuoted)
{
    // Runs on top of the SetUp catalogue, so P's page follows items 0 to 2 as item3.htm.
    for (const char* option : {"Celadon", "Tenmoku"})
        addRow(*state.catalogDb, QStringLiteral("fields"),
            {{QStringLiteral("field name"), QStringLiteral("GLAZE COLOUR")},
                {QStringLiteral("option"), QLatin1String(option)}});
    addCategory(QStringLiteral("Pots"), QStringLiteral("NONE"),
        {{QStringLiteral("fields"), QStringLiteral("GLAZE COLOUR,Size,")},
            {QStringLiteral("item style sheet"),
                sheet(QStringLiteral("pot.sty"), "<form>|orderfld1||orderfld2|</form>")}});
    addItem(QStringLiteral("P"), QStringLiteral("Pots"));
    loadAndMap();
    SiteWriter(state, ui, run).writeItemPages();
    // A label longer than ten characters is neither padded nor cut, and its quoted select name
    // keeps the blank.
    EXPECT_EQ(page(QStringLiteral("item3.htm")),
        "<form>GLAZE COLOUR: <select name=\"GLAZE COLOUR\"><option>Celadon<option>Tenmoku</select>"
        "Size      : <select name=Size><option>S<option>M</select></form>");
}

TEST_F(ItemPagesTest, PriceFollowsTheUsersLocale)
{
    // The German locale gives 1.234,50 with a no-break space before €. The URL price stays 1234.5,
    // unaffected by the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    loadAndMap();
    SiteWriter(state, ui, run).writeItemPages();
    EXPECT_TRUE(page(QStringLiteral("item0.htm"))
                    .contains(QString::fromUtf8("\n1.234,50\u00A0€;1234.5;2.000,00\u00A0€\n").toUtf8()))
        << page(QStringLiteral("item0.htm")).toStdString();
}

TEST_F(ItemPagesTest, ItemsWithoutAPageAreSkipped)
{
    // None of the items names an image, so with this flag off no item gets a page. Skipping them
    // is no failure, and the run stays running.
    run.context().includeItemsWithoutImages = false;
    state.paths.localImagePath = home.file(QStringLiteral("images/"));
    loadAndMap();
    SiteWriter(state, ui, run).writeItemPages();
    EXPECT_TRUE(writtenFiles().isEmpty());
    EXPECT_TRUE(run.running());
}

// Presses STOP at the second pause for window events, when the window shows `reported` pages done.
class StopPressingInteraction : public ScriptedInteraction
{
public:
    explicit StopPressingInteraction(GenerationRun& run)
        : m_run(run)
    { }
    // Records the latest done count, so that pumpEvents can report how far the writer had got when
    // it stopped.
    void progress(int done, int total) override
    {
        ScriptedInteraction::progress(done, total);
        reported = done;
    }
    void pumpEvents() override
    {
        // Stops on the second call only. Later calls just count, which lets the test check that
        // exactly two pumps happened.
        if (++pumps == 2) {
            m_run.stop();
            pagesAtStop = reported;
        }
    }
    int pumps = 0;
    // -1 marks a value that was never set. A stop before any progress report would leave
    // pagesAtStop at -1 and fail the greater-than-zero check.
    int reported = -1;
    int pagesAtStop = -1;

private:
    GenerationRun& m_run;
};

TEST_F(ItemPagesTest, StopKeepsThePagesWrittenSoFarAndWritesNoMore)
{
    // One transaction makes adding the 150 extra items quick. With the SetUp items, Tools then
    // holds 153 item pages.
    state.catalogDb->transaction([&] {
        for (int i = 0; i < 150; ++i)
            addItem(QStringLiteral("N%1").arg(i), QStringLiteral("Tools"));
    });
    loadAndMap();
    StopPressingInteraction stopper(run);
    SiteWriter writer(state, stopper, run);
    writer.writeItemPages();
    // Called after the stop to show that later writers write nothing: sub0.htm stays absent.
    writer.writeCategoryPages();

    EXPECT_FALSE(run.running());
    ASSERT_EQ(stopper.pumps, 2);
    EXPECT_GT(stopper.pagesAtStop, 0);
    EXPECT_LE(stopper.pagesAtStop, 50);
    // The pages built before the STOP reach the disk, even when the writer had not caught up with them yet.
    EXPECT_EQ(writtenFiles().size(), stopper.pagesAtStop);
    EXPECT_FALSE(exists(QStringLiteral("sub0.htm")));
}

} // namespace

/*
 * Checks the four home pages that SiteWriter::writeHomePages writes, byte for byte, using small
 * style sheets set through the GeneratorTest fixture. The framing sheets give index.htm and
 * goto.htm, the home sheet and the marquee give homebody.htm, and home.htm is a fixed HTML list of
 * the top-level categories. SetUp sets the scheme, profile, categories and one item, then
 * loadAndMap builds the page map that every |cat:| and |item:| link is looked up in.
 */
#include "GeneratorFixture.h"

namespace {

// The block that closes every home.htm, after the category list.
const QByteArray homeCredit = "<BR><HR><BR><CENTER><H6><A HREF=http://www.example.com/vendra target=_top>"
                              "<IMG SRC=\"img/vdlogo.jpg\" BORDER=0><BR>CREATED WITH VENDRA</A></H6></CENTER>\r\n";

class HomePagesTest : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // Every link in the pages gets this prefix, including NOT FOUND for a name that cannot be
        // resolved.
        run.context().linkPrefix = QStringLiteral("/shop/");
        // In the home sheet, |cat:Tools| gives sub0.htm and |item:A 1| gives item0.htm. |cat:Nope|
        // and the wrongly cased |cat:tools| give NOT FOUND, and |CAT:Tools| gives nothing.
        setScheme(
            {{QStringLiteral("framing style sheet 1"),
                 sheet(QStringLiteral("f1.sty"), "1:|toolbar|;|selections|;|body|;|url|;|framing2|;|companyname|")},
                {QStringLiteral("framing style sheet 2"), sheet(QStringLiteral("f2.sty"), "2:|TOOLBAR|;|Body|")},
                {QStringLiteral("home style sheet"),
                    sheet(QStringLiteral("home.sty"),
                        "<TITLE>|title|</TITLE>|metadesc|/|metakey|\r\n"
                        "|cat:Tools|,|item:A 1|,|cat:Nope|,|CAT:Tools|,|cat:tools|\r\n"
                        "|description|")}});
        setProfile({{QStringLiteral("company name"), QStringLiteral("Acme Tools")},
            {QStringLiteral("Start File"), QStringLiteral("index.htm")},
            {QStringLiteral("metadesc"), QStringLiteral("Desc")},
            {QStringLiteral("marquee"),
                QStringLiteral("See |CAT:Tools| or |ITEM:A 1|\r\n|IMAGEPATH|x.gif "
                               "|cat:Tools||ITEM:nope||other|end|unfinished")},
            {QStringLiteral("home index bkg color"), QStringLiteral("#0000FF")},
            {QStringLiteral("home index frg color"), QStringLiteral("#00FF00")},
            {QStringLiteral("home index link color"), QStringLiteral("#FF0000")},
            {QStringLiteral("home index vlink color"), QStringLiteral("#112233")}});
        addCategory(
            QStringLiteral("Tools"), QStringLiteral("NONE"), {{QStringLiteral("image"), QStringLiteral("tools.gif")}});
        addCategory(QStringLiteral("Saws"), QStringLiteral("Tools"));
        addCategory(QStringLiteral("Garden"), QStringLiteral("NONE"));
        // A top-level name with non-ASCII letters, quotes and pipes. It must appear in home.htm
        // exactly as stored.
        addCategory(QStringLiteral("Ünï \"q\" |x|"), QStringLiteral("NONE"));
        addItem(QStringLiteral("A 1"), QStringLiteral("Saws"));
        loadAndMap();
    }
};

TEST_F(HomePagesTest, WritesFramesBodyAndIndexByteForByte)
{
    SiteWriter(state, ui, run).writeHomePages();

    EXPECT_EQ(page(QStringLiteral("index.htm")),
        "1:/shop/toolbar.htm;/shop/home.htm;/shop/homebody.htm;/shop/;/shop/goto.htm;");
    EXPECT_EQ(page(QStringLiteral("goto.htm")), "2:/shop/toolbar.htm;/shop/homebody.htm");
    EXPECT_EQ(page(QStringLiteral("homebody.htm")),
        "<TITLE>Acme Tools</TITLE>Desc/Acme Tools\r\n"
        "/shop/sub0.htm,/shop/item0.htm,/shop/NOT FOUND,,/shop/NOT FOUND\r\n"
        "See /shop/sub0.htm or /shop/item0.htm\r\nimg/x.gif /shop/NOT FOUNDend");
    EXPECT_EQ(page(QStringLiteral("home.htm")),
        "<HTML>\r\n<HEAD>\r\n<TITLE>Acme Tools</TITLE>\r\n</HEAD>\r\n"
        "<BODY bgcolor=#FF0000 text=#00FF00 link=#0000FF vlink=#332211>\r\n"
        "</H5>\r\n<H3 ALIGN=CENTER><HR>PRODUCTS<HR></H3>"
        "<H5 ALIGN=CENTER><A HREF=/shop/sub0.htm TARGET=catsbody> <IMG SRC=\"img/tools.gif\" BORDER=0>\r\n"
        "<H5 ALIGN=CENTER><A HREF=/shop/sub2.htm TARGET=catsbody> Garden</H5>\r\n"
            + QString::fromUtf8("<H5 ALIGN=CENTER><A HREF=/shop/sub3.htm TARGET=catsbody> Ünï \"q\" |x|</H5>\r\n")
                  .toUtf8()
            + homeCredit + "</HTML>\r\n");
    // The last entry in the log is the home-page status, and no busy span is left open.
    EXPECT_EQ(ui.log.last(), QStringLiteral("status: HOME PAGE created."));
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(HomePagesTest, TitleFieldWinsAndAPictureBackgroundIsQuoted)
{
    setProfile({{QStringLiteral("title"), QStringLiteral("Our Shop")},
        {QStringLiteral("home index bkg color"), QStringLiteral("paper.jpg")}});
    SiteWriter(state, ui, run).writeHomePages();
    const QByteArray index = page(QStringLiteral("home.htm"));
    // The title field replaces the company name as the title. A background that is a picture
    // becomes a quoted img/ address instead of a bgcolor.
    EXPECT_TRUE(index.startsWith("<HTML>\r\n<HEAD>\r\n<TITLE>Our Shop</TITLE>\r\n</HEAD>\r\n"
                                 "<BODY background=\"img/paper.jpg\" text=#00FF00 link=#0000FF vlink=#332211>\r\n"))
        << index.toStdString();
    EXPECT_TRUE(page(QStringLiteral("homebody.htm")).startsWith("<TITLE>Our Shop</TITLE>Desc/Acme Tools\r\n"));
}

TEST_F(HomePagesTest, LocalLinksHaveNoPrefixAndNoBackslash)
{
    run.context().linkPrefix.clear();
    SiteWriter(state, ui, run).writeHomePages();
    // With no prefix the links are bare file names, and NOT FOUND is written bare as well.
    EXPECT_TRUE(page(QStringLiteral("homebody.htm")).contains("\r\nsub0.htm,item0.htm,NOT FOUND,,NOT FOUND\r\n"));
    EXPECT_FALSE(page(QStringLiteral("home.htm")).contains('\\'));
}

} // namespace

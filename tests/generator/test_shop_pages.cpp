/*
 * Tests the toolbar, company info and search writers, and the search data file built from category
 * names and frame pages. Each test sets the run's cgirun and script paths, a scheme sheet and a
 * profile, then calls loadAndMap() before writing. The expected pages show which tokens each page
 * fills and which it leaves empty.
 */
#include "GeneratorFixture.h"

namespace {

using ShopPagesTest = GeneratorTest;

TEST_F(ShopPagesTest, ToolbarWritesItsLinksAndNothingForPhoneAndCategoryTokens)
{
    GenerationContext& g = run.context();
    g.cgirunPath = QStringLiteral("/cgi-bin/");
    g.scriptPath = QStringLiteral("/carts/");
    setScheme({{QStringLiteral("toolbar style sheet"),
        sheet(QStringLiteral("tb.sty"),
            "|search|S</A>|topofstore|T</A>|cashier|C</A>|email|E</A>"
            "|coinfo|I</A>|mall|M</A>|phone||catname||sound||returntoparent||parent|"
            "|Logo|")}});
    // The profile sets no e-mail address, so |email| gives a bare MAILTO: link.
    setProfile({{QStringLiteral("Start File"), QStringLiteral("index.htm")},
        {QStringLiteral("Mall Link"), QStringLiteral("http://mall.test/")},
        {QStringLiteral("Phone"), QStringLiteral("555")}, {QStringLiteral("home sound file"), QStringLiteral("s.wav")},
        {QStringLiteral("logo"), QStringLiteral("logo.gif")}});
    loadAndMap();
    SiteWriter writer(state, ui, run);

    writer.writeToolbarPage();
    // The search and cashier links have no CRLF after their tag, while the others do. The cashier
    // link is built from the cgirun and script paths with act=2 and return=home.htm. |phone|,
    // |catname|, |sound|, |returntoparent| and |parent| write nothing, and |Logo| gives the logo
    // file name.
    EXPECT_EQ(page(QStringLiteral("toolbar.htm")),
        "<A HREF=search.htm target=catsbody>S</A>"
        "<A HREF=index.htm TARGET=_top>\r\nT</A>"
        "<A HREF=/cgi-bin/$cgirun.exe?script=/carts/cart1.crx&act=2&return=home.htm TARGET=catsbody>C</A>"
        "<A HREF=MAILTO:>\r\nE</A>"
        "<A HREF=coinfo.htm target=body>\r\nI</A>"
        "<A HREF=http://mall.test/ target=_top>\r\nM</A>"
        "logo.gif");
    EXPECT_EQ(ui.log, QStringList({QStringLiteral("status: Creating Toolbar")}));
    EXPECT_TRUE(run.running());

    // Only the link prefix changes: the search and index links now start with /shop/.
    g.linkPrefix = QStringLiteral("/shop/");
    writer.writeToolbarPage();
    EXPECT_TRUE(
        page(QStringLiteral("toolbar.htm"))
            .startsWith("<A HREF=/shop/search.htm target=catsbody>S</A><A HREF=/shop/index.htm TARGET=_top>\r\n"));
}

TEST_F(ShopPagesTest, CompanyInfoAndSearchPagesAndSearchData)
{
    GenerationContext& g = run.context();
    g.cgirunPath = QStringLiteral("/cgi-bin/");
    g.scriptPath = QStringLiteral("/carts/");
    // The coinfo sheet and the search sheet get the same text, so the two pages show which tokens
    // each fills.
    const QByteArray text = "|returnpolicy|;|cgirunpath|;|scriptpath|;|phone|;|zip|;|back|";
    setScheme({{QStringLiteral("coinfo style sheet"), sheet(QStringLiteral("coinfo.sty"), text)}});
    QDir().mkpath(home.file(QStringLiteral("styles/search")));
    QFile::remove(searchSheetPath());
    QFile search(searchSheetPath());
    ASSERT_TRUE(search.open(QIODevice::WriteOnly));
    search.write(text);
    search.close();
    setProfile({{QStringLiteral("return policy"), QStringLiteral("No <b>returns</b> |ever|\r\nÜnï")},
        {QStringLiteral("Phone"), QStringLiteral("555")}, {QStringLiteral("zip"), QStringLiteral("12345")},
        {QStringLiteral("home page bkg color"), QStringLiteral("#0000FF")}});
    addCategory(QStringLiteral("Tools"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("O'Brien \"Saws\" |1|"), QStringLiteral("Tools"));
    addCategory(QStringLiteral("Ünïcode"), QStringLiteral("NONE"));
    loadAndMap();
    SiteWriter writer(state, ui, run);

    writer.writeCompanyInfoPage();
    writer.writeSearchData();
    writer.writeSearchPage();

    // On the company page the return policy is copied unchanged (markup, pipes, CRLF). The cgirun
    // and script paths stay empty, and #0000FF comes out as #FF0000.
    EXPECT_EQ(page(QStringLiteral("coinfo.htm")),
        QString::fromUtf8("No <b>returns</b> |ever|\r\nÜnï;;;555;12345;BGCOLOR=#FF0000").toUtf8());
    // The search page fills the opposite tokens: no return policy, but both paths. Its colour is
    // written in quotes.
    EXPECT_EQ(page(QStringLiteral("search.htm")), ";/cgi-bin/;/carts/;555;12345;BGCOLOR=\"#FF0000\"");
    // Each category gives its name, then its frame page, each ended by CRLF, in row order. Quotes,
    // pipes and non-ASCII letters are kept as they are.
    EXPECT_EQ(page(QStringLiteral("search.dat")),
        QString::fromUtf8("Tools\r\nsub0.htm\r\nO'Brien \"Saws\" |1|\r\nsub1.htm\r\nÜnïcode\r\nsub2.htm\r\n").toUtf8());
    // Writing search.dat adds no status line of its own.
    EXPECT_EQ(ui.log,
        QStringList(
            {QStringLiteral("status: Company Info Page created."), QStringLiteral("status: Search Page created.")}));
    EXPECT_EQ(ui.busyDepth, 0);
}

} // namespace

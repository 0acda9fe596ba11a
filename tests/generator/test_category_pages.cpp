/*
 * Tests how SiteWriter writes category pages. Each category in the tree gets a frame page subN.htm
 * and a list page subiN.htm that links its child categories or its items. Only Tools, the top
 * category, gets a body page subp0.htm, and its children's frames point to that page too. The
 * fixture uses short style sheets whose bar-delimited tokens show which values were filled in. It
 * also sets index colours, a phone number, three categories and six items, one of whose image
 * files does not exist. A second suite checks that an IMG tag is dropped whole when the category
 * has no page image.
 */
#include "GeneratorFixture.h"
#include "generator/SiteRows.h"

namespace {

// The fixed trailer that closes every list page, with its image path under the img/ prefix.
const QByteArray credit = "<BR><HR><BR><CENTER><H6><A HREF=http://www.example.com/vendra target=_top>"
                          "<IMG SRC=\"img/vdlogo.jpg\" BORDER=0><BR>CREATED WITH VENDRA</A></H6></CENTER>\r\n";

// Builds the head every list page starts with: title, the given BODY tag, the centred name and a
// PREVIOUS CATEGORY link to the given page under /shop/.
QByteArray listHead(const char* name, const char* body, const char* previous)
{
    return QByteArray("<HTML>\r\n<HEAD>\r\n<TITLE>") + name + "</TITLE>\r\n</HEAD>\r\n" + body
        + "\r\n<H3 ALIGN=CENTER><HR>" + name + "\r\n<H6><A HREF=/shop/" + previous
        + " target=catsbody>PREVIOUS CATEGORY<HR></H6></H3>";
}

// Tools has a description, the children Saws and Drills, and an item of its own; Saws lists items.
class CategoryPagesTest : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // The /shop/ prefix is put before every link the pages write.
        run.context().linkPrefix = QStringLiteral("/shop/");
        // The frame sheet's three tokens are filled with the toolbar, list page and body page
        // links. The colours come out in the BODY tag with their byte pairs reversed, so #000001
        // becomes #010000 and #0000AA becomes #AA0000.
        setScheme({{QStringLiteral("framing style sheet 2"),
                       sheet(QStringLiteral("f2.sty"), "|toolbar|;|selections|;|body|")},
            {QStringLiteral("category style sheet"),
                sheet(QStringLiteral("cat.sty"), "|catname|:|description|:|returntoparent|:|parent|:|phone|")},
            {QStringLiteral("cat index bkg color"), QStringLiteral("#000001")},
            {QStringLiteral("cat index frg color"), QStringLiteral("#000002")},
            {QStringLiteral("cat index link color"), QStringLiteral("#000003")},
            {QStringLiteral("cat index vlink color"), QStringLiteral("#000004")}});
        setProfile({{QStringLiteral("Phone"), QStringLiteral("555")}});
        addCategory(QStringLiteral("Tools"), QStringLiteral("NONE"),
            {{QStringLiteral("category description"), QStringLiteral("All |tools|\r\nhere")}});
        addCategory(QStringLiteral("Saws"), QStringLiteral("Tools"),
            {{QStringLiteral("image"), QStringLiteral("saws.gif")},
                {QStringLiteral("link color"), QStringLiteral("#0000AA")}});
        // A name with quotes, bars and non-ASCII letters has to be written as is, without its bars
        // being read as a token.
        addCategory(QStringLiteral("Drills \"Pro\" |X| Ünï"), QStringLiteral("Tools"),
            {{QStringLiteral("background image"), QStringLiteral("wood.jpg")}});
        const QString images = home.file(QStringLiteral("images/"));
        QDir().mkpath(images);
        // Empty files are enough because only existence is checked, and missing.jpg is never
        // created.
        for (const char* name : {"a.jpg", "c.jpg", "d.jpg"}) {
            QFile f(images + QLatin1String(name));
            f.open(QIODevice::WriteOnly);
        }
        state.paths.localImagePath = images;
        addItem(QStringLiteral("A"), QStringLiteral("Saws"), {{QStringLiteral("image"), QStringLiteral("a.jpg")}});
        addItem(
            QStringLiteral("B"), QStringLiteral("Saws"), {{QStringLiteral("image"), QStringLiteral("missing.jpg")}});
        // The lower-case category saws still puts C under Saws.
        addItem(QStringLiteral("C"), QStringLiteral("saws"), {{QStringLiteral("image"), QStringLiteral("c.jpg")}});
        addItem(QStringLiteral("D"), QStringLiteral("Drills \"Pro\" |X| Ünï"),
            {{QStringLiteral("image"), QStringLiteral("d.jpg")}});
        addItem(QStringLiteral("G"), QStringLiteral("Tools"), {{QStringLiteral("image"), QStringLiteral("a.jpg")}});
        // F has no image at all and gets a page only when items without images are included.
        addItem(QStringLiteral("F"), QStringLiteral("Drills \"Pro\" |X| Ünï"));
    }
};

TEST_F(CategoryPagesTest, WritesFrameBodyAndListPagesOfBothKinds)
{
    // With items lacking images left out, B and F get no item pages, so A, C and D take item0 to
    // item2.
    run.context().includeItemsWithoutImages = false;
    loadAndMap();
    SiteWriter(state, ui, run).writeCategoryPages();

    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(ui.log.first(), QStringLiteral("status: Creating Sub Category: Tools"));
    // A frame page and a list page for each of the three categories, plus one body page.
    EXPECT_EQ(writtenFiles(),
        QStringList({QStringLiteral("sub0.htm"), QStringLiteral("sub1.htm"), QStringLiteral("sub2.htm"),
            QStringLiteral("subi0.htm"), QStringLiteral("subi1.htm"), QStringLiteral("subi2.htm"),
            QStringLiteral("subp0.htm")}));
    EXPECT_EQ(page(QStringLiteral("sub0.htm")), "/shop/;/shop/subi0.htm;/shop/subp0.htm");
    EXPECT_EQ(page(QStringLiteral("sub1.htm")), "/shop/;/shop/subi1.htm;/shop/subp0.htm");
    // The description is copied with its bars and line break untouched. The last three tokens are
    // written empty here, the phone one included.
    EXPECT_EQ(page(QStringLiteral("subp0.htm")), "Tools:All |tools|\r\nhere:::");

    // Tools lists Saws by its image and Drills by its name, since Drills has no image, both
    // targeting catsbody. The previous link of a top category is goto.htm.
    EXPECT_EQ(page(QStringLiteral("subi0.htm")),
        listHead("Tools", "<BODY bgcolor=#010000 text=#020000 link=#030000 vlink=#040000>", "goto.htm")
            + "<H5 ALIGN=center><A HREF=/shop/sub1.htm TARGET=catsbody><IMG SRC=\"img/saws.gif\" BORDER=0></H5>\r\n"
            + QString::fromUtf8(
                "<H5 ALIGN=center><A HREF=/shop/sub2.htm TARGET=catsbody>Drills \"Pro\" |X| Ünï</H5>\r\n")
                  .toUtf8()
            + credit + "</BODY>\r\n</HTML>\r\n");
    // Items seek their category without regard to case; B has no picture and so no page.
    EXPECT_EQ(page(QStringLiteral("subi1.htm")),
        listHead("Saws", "<BODY bgcolor=#010000 text=#020000 link=#AA0000 vlink=#040000>", "sub0.htm")
            + "<H5 ALIGN=center><A HREF=/shop/item0.htm TARGET=body><IMG SRC=\"img/thumbs/a.jpg\" "
              "BORDER=1></A></H5>\r\n"
            + "<H5 ALIGN=center><A HREF=/shop/item1.htm TARGET=body><IMG SRC=\"img/thumbs/c.jpg\" "
              "BORDER=1></A></H5>\r\n"
            + credit + "</BODY>\r\n</HTML>\r\n");
    // Drills has a background image, so its BODY tag uses that image in place of bgcolor.
    EXPECT_EQ(page(QStringLiteral("subi2.htm")),
        listHead("Drills \"Pro\" |X| \xC3\x9Cn\xC3\xAF",
            "<BODY background=\"img/wood.jpg\" text=#020000 link=#030000 vlink=#040000>", "sub0.htm")
            + "<H5 ALIGN=center><A HREF=/shop/item2.htm TARGET=body><IMG SRC=\"img/thumbs/d.jpg\" "
              "BORDER=1></A></H5>\r\n"
            + credit + "</BODY>\r\n</HTML>\r\n");
}

// With the fixture default that includes every item, A, B, C, D, G and F take item0 to item5, so F
// is item5 and shows only the thumbs folder.
TEST_F(CategoryPagesTest, IncludedItemWithoutPictureIsListedWithTheThumbsFolderAlone)
{
    loadAndMap();
    SiteWriter(state, ui, run).writeCategoryPages();
    EXPECT_TRUE(page(QStringLiteral("subi2.htm"))
                    .contains("<A HREF=/shop/item5.htm TARGET=body><IMG SRC=\"img/thumbs/\" BORDER=1></A></H5>\r\n"));
}

TEST_F(CategoryPagesTest, ParentThatNamesNoCategoryHasAnEmptyPreviousLink)
{
    // Orphan's parent Gone names no category, so a full run keeps Orphan out of the tree and
    // writes no pages for it.
    addCategory(QStringLiteral("Orphan"), QStringLiteral("Gone"));
    loadAndMap();
    SiteWriter writer(state, ui, run);
    writer.writeCategoryPages();
    // Outside the tree, outside the site.
    EXPECT_FALSE(exists(QStringLiteral("sub3.htm")));
    EXPECT_FALSE(exists(QStringLiteral("subi3.htm")));
    // Its pages written on their own, as a preview writes them.
    const Category orphan = readCategories(*state.catalogDb).at(3);
    ASSERT_EQ(orphan.name, QStringLiteral("Orphan"));
    writer.writeLeafCategoryPages(orphan);
    // The previous link is the bare prefix, and the frame's body is homebody.htm instead of a
    // category body page.
    EXPECT_TRUE(page(QStringLiteral("subi3.htm")).contains("<H6><A HREF=/shop/ target=catsbody>PREVIOUS CATEGORY"));
    EXPECT_EQ(page(QStringLiteral("sub3.htm")), "/shop/;/shop/subi3.htm;/shop/homebody.htm");
}

} // namespace

namespace {

// A category without a page image shows no picture: the IMG tag that names it is left out whole, tokens inside it
// included; with an image, or where the token stands outside an IMG tag, the page is written as before.
struct PictureCase
{
    // The category style sheet text.
    const char* sheet;
    // The category's page image, where empty means none.
    const char* pageImage;
    // The whole expected body page.
    const char* expected;
};

class CategoryPicture : public GeneratorTest, public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(CategoryPicture, DropsTheTagOfAnEmptyImage)
{
    // Lamps is the only category, so its body page is subp0.htm.
    setScheme({{QStringLiteral("category style sheet"), sheet(QStringLiteral("c.sty"), GetParam().sheet)}});
    addCategory(QStringLiteral("Lamps"), QStringLiteral("NONE"),
        {{QStringLiteral("category description"), QStringLiteral("d")},
            {QStringLiteral("page image"), QString::fromUtf8(GetParam().pageImage)}});
    loadAndMap();
    // All writers run, so the body page is written the way a full generation writes it.
    runWriters();
    EXPECT_EQ(page(QStringLiteral("subp0.htm")), QByteArray(GetParam().expected));
}

// With an empty image, a lower-case IMG tag is dropped. With an image the tag stays and gets the
// img/ prefix. An upper-case tag that spans line breaks is dropped together with its own breaks,
// while the text around it stays. A token in another tag's attribute, in a tag named imgx or in
// plain text becomes the bare prefix img/.
INSTANTIATE_TEST_SUITE_P(Generator, CategoryPicture,
    ::testing::Values(PictureCase {"<p><img src=\"|image|\" alt=\"|catname|\"></p>", "", "<p></p>"},
        PictureCase {"<p><img src=\"|image|\" alt=\"|catname|\"></p>", "lamp.jpg",
            "<p><img src=\"img/lamp.jpg\" alt=\"Lamps\"></p>"},
        PictureCase {"a\r\n  <IMG\r\nSRC=|image| BORDER=0>\r\nb|catname|", "", "a\r\n  \r\nbLamps"},
        PictureCase {
            "<div style=x background=\"|image|\">|catname|</div>", "", "<div style=x background=\"img/\">Lamps</div>"},
        PictureCase {"<imgx src=\"|image|\">", "", "<imgx src=\"img/\">"},
        PictureCase {"see |image|!", "", "see img/!"}));

} // namespace

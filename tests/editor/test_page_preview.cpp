/*
 * Tests the editor's page preview. Viewing a stored category or item fills a style sheet's
 * bar-delimited tokens from the record, its category, the profile and the colour scheme. The
 * result is written to temp.htm in the catalogue's local HTML folder and shown. The fixture stores
 * a scheme with its own colours and sheets in the configuration database, picks it in the profile
 * and seeds the generation carry-over context, so each test only adds the records and sheets it
 * needs. The expected texts show how colours, image addresses, prices and order fields come out,
 * which sheet wins, and which messages stop a preview before anything is written.
 */
#include "EditorFixture.h"
#include "generator/GenerationCarryOver.h"
#include "support/TestFiles.h"
#include "text/FileAddress.h"

#include <QLocale>

namespace {

// A scheme "Test" with its own colours and style sheets; previews write into the catalogue's local HTML folder.
class PagePreviewTest : public EditorTest
{
protected:
    void SetUp() override
    {
        // An English (United States) default locale makes prices print as $1,234.50; TearDown puts
        // the C locale back so later tests are not affected.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Pages print stored colours with their three two-digit pairs reversed, so #332211 appears
        // as bgcolor=#112233 and #000001 as TEXT=#010000. The thumb sizes come out through
        // |thumbheight|x|thumbwidth| as 90x120.
        addRow(*state.configDb, QStringLiteral("schemes"),
            {{QStringLiteral("scheme name"), QStringLiteral("Test")},
                {QStringLiteral("cat page bkg color"), QStringLiteral("#332211")},
                {QStringLiteral("cat page frg color"), QStringLiteral("#000001")},
                {QStringLiteral("cat page link color"), QStringLiteral("#000002")},
                {QStringLiteral("cat page vlink color"), QStringLiteral("#000003")},
                {QStringLiteral("item bkg color"), QStringLiteral("#0000FF")},
                {QStringLiteral("item frg color"), QStringLiteral("#000004")},
                {QStringLiteral("item link color"), QStringLiteral("#000005")},
                {QStringLiteral("item vlink color"), QStringLiteral("#000006")},
                {QStringLiteral("category style sheet"), sheet("scheme-cat.sty", "scheme cat |catname|")},
                {QStringLiteral("item style sheet"), sheet("scheme-item.sty", "scheme item |itemnum|")},
                {QStringLiteral("thumb height"), 90}, {QStringLiteral("thumb width"), 120}});
        // The profile's catalog scheme ties every preview to the Test row above, and company name
        // fills |companyname|.
        setProfile({{QStringLiteral("catalog scheme"), QStringLiteral("Test")},
            {QStringLiteral("company name"), QStringLiteral("Juniper Lane")}, {QStringLiteral("phone"), "555"}});
        // linkPrefix is seeded so the first test can check that a preview keeps the carry-over
        // members it does not set itself.
        generationCarryOver(state).context.linkPrefix = QStringLiteral("http://shop/");
        generationCarryOver(state).context.cgirunPath = QStringLiteral("/cgi/");
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Writes a style sheet under the test home and returns its path, ready to be stored in a
    // record; the write is checked so a failed write is reported here rather than as an odd page.
    QString sheet(const QString& name, const QByteArray& text)
    {
        const QString path = home.file(QStringLiteral("sheets/") + name);
        EXPECT_TRUE(writeBytes(path, text));
        return path;
    }
    // The same folder the previews write into; tests compare the shown URL with it and check that
    // the file is gone afterwards.
    QString scratchFile() const { return state.paths.localHtmlPath + QStringLiteral("temp.htm"); }
    // The last page the window showed; the file itself is gone once the window is closed.
    QByteArray scratch() const { return shownContents.isEmpty() ? QByteArray() : shownContents.last(); }

    // Opens the stored category in the editor and previews it.
    void previewCategory(const QString& name)
    {
        categories().openExisting(name);
        // Cleared after opening, so the log holds only what viewPage reports.
        ui.log.clear();
        categories().viewPage();
    }
    void previewItem(const QString& number, const QString& category)
    {
        // A new record is opened in the given category and only its number is typed, so the
        // preview has to find the stored item by that number. The category passed here picks the
        // colours and sheet, as the later tests show.
        items().openNew(category);
        items().setText(ItemField::Number, number);
        ui.log.clear();
        items().viewPage();
    }
};

TEST_F(PagePreviewTest, ACategoryPageWithItsOwnTokensAndColours)
{
    // The category's own foreground overrides the scheme's, so TEXT shows #FF0000 from #0000FF
    // while the other colours still come from the scheme.
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"),
        {{QStringLiteral("category description"), "Tall | short"}, {QStringLiteral("page image"), "vases.jpg"},
            {QStringLiteral("foreground page color"), "#0000FF"}, {QStringLiteral("sound file"), "s.wav"},
            {QStringLiteral("cat style sheet"),
                sheet("cat.sty",
                    "<BODY |back| |text| |link| |vlink|>|sound||catname|:|description|<IMG SRC=|image|>"
                    "|imagefilename|,|companyname|,|phone|,|parent|,|returntoparent|,|imagepath|,|price|")}});
    previewCategory(QStringLiteral("Vases"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("show: preview temp.htm")});
    const QString images = localFileAddress(state.paths.localImagePath);
    // The description's own bar passes through unchanged, and image tokens get the file address of
    // the local image folder. |sound|, |phone|, |parent|, |returntoparent| and |price| all come
    // out empty for this category.
    EXPECT_EQ(scratch(),
        ("<BODY bgcolor=#112233 TEXT=#FF0000 LINK=#020000 VLINK=#030000>Vases:Tall | short<IMG SRC=" + images
            + "vases.jpg>vases.jpg,Juniper Lane,,,," + images + ",")
            .toUtf8());
    ASSERT_EQ(shownPages.size(), 1);
    EXPECT_EQ(shownPages.first(), QUrl::fromLocalFile(scratchFile()));
    // The preview points the carry-over context at the local folders: htmlDir at the local HTML
    // folder and imagePrefix at the image folder's file address.
    EXPECT_EQ(generationCarryOver(state).context.htmlDir, state.paths.localHtmlPath);
    EXPECT_EQ(generationCarryOver(state).context.imagePrefix, images);
    EXPECT_EQ(generationCarryOver(state).context.linkPrefix, QStringLiteral("http://shop/"))
        << "other target members stay";
    // Every busy state the preview enters is left again.
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(PagePreviewTest, ACategoryBackgroundPictureIsAFileAddress)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"),
        {{QStringLiteral("category description"), "x"}, {QStringLiteral("background page image"), "bg.gif"},
            {QStringLiteral("cat style sheet"), sheet("cat.sty", "|back|")}});
    previewCategory(QStringLiteral("Vases"));
    // A category background becomes a quoted BACKGROUND attribute holding the image folder's file
    // address plus the file name. Compare the item case below, which uses the plain path.
    EXPECT_EQ(scratch(), ("BACKGROUND=\"" + localFileAddress(state.paths.localImagePath) + "bg.gif\"").toUtf8());
}

TEST_F(PagePreviewTest, ACategoryPreviewShowsWhatIsStored)
{
    addCategory(
        QStringLiteral("Bare"), QStringLiteral("NONE"), {{QStringLiteral("cat style sheet"), sheet("c.sty", "x")}});
    categories().openExisting(QStringLiteral("Bare"));
    // Typed into the editor but never saved. The preview reads the stored record, finds no
    // description, refuses and writes no scratch file.
    categories().setText(CategoryField::Description, QStringLiteral("typed, not saved"));
    ui.log.clear();
    categories().viewPage();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: No Text has been entered into the DESCRIPTION field!")});
    EXPECT_FALSE(QFile::exists(scratchFile()));

    // A new category that was never saved cannot be previewed at all.
    categories().openNew(QStringLiteral("NONE"));
    ui.log.clear();
    categories().viewPage();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: You must save the category before you can view!")});
}

TEST_F(PagePreviewTest, TheSchemesCategoryStyleSheetServesAndAMissingOneIsReported)
{
    // Plain names no style sheet, so the scheme's category sheet is used and |catname| gives
    // Plain.
    addCategory(QStringLiteral("Plain"), QStringLiteral("NONE"), {{QStringLiteral("category description"), "x"}});
    // Lost names a sheet file that is never written.
    addCategory(QStringLiteral("Lost"), QStringLiteral("NONE"),
        {{QStringLiteral("category description"), "x"},
            {QStringLiteral("cat style sheet"), home.file(QStringLiteral("sheets/missing.sty"))}});
    previewCategory(QStringLiteral("Plain"));
    EXPECT_EQ(scratch(), QByteArray("scheme cat Plain"));
    previewCategory(QStringLiteral("Lost"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Style Sheet not Found!")});
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(PagePreviewTest, AnItemPageWithItsCategorysColoursAndOrderFields)
{
    // The two option rows for Size become the options of its select list. Color has no rows, so
    // its list comes out empty.
    addRow(db(), QStringLiteral("fields"), {{QStringLiteral("field name"), "Size"}, {QStringLiteral("option"), "S"}});
    addRow(db(), QStringLiteral("fields"), {{QStringLiteral("field name"), "Size"}, {QStringLiteral("option"), "M"}});
    // The trailing comma in the fields list leaves |orderfld3| empty. Labels are padded to ten
    // characters before the colon, as in "Size      : ".
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"),
        {{QStringLiteral("fields"), "Size,Color,"}, {QStringLiteral("item link color"), "#00FF00"},
            {QStringLiteral("item style sheet"),
                sheet("item.sty",
                    "<BODY |back| |text| |link| |vlink|>|orderfld1|/|orderfld2|/|orderfld3|,|returntoparent|,"
                    "|parent|,|price|,|retail|,|thumbheight|x|thumbwidth|,|image|,|imagefilename|,|description|,"
                    "|itemnum|,|url_itemnum|,|itemname|,|url_itemname|,|carttype|,|cgirunpath|,|scriptpath|,"
                    "|url_price|,|sound|,|shipclass|,|udf1|,|companyname|")}});
    addCategory(QStringLiteral("Bowls"), QStringLiteral("NONE"));
    // The stored item sits in Bowls while the editor opens it under Vases. The sheet and the link
    // colour come from Vases, but |parent| names Bowls.
    addItem(QStringLiteral("V 1"), QStringLiteral("Bowls"), QStringLiteral("Blue vase"),
        {{QStringLiteral("item description"), "Tall"}, {QStringLiteral("sale price"), 1234.5},
            {QStringLiteral("image"), "v.jpg"}, {QStringLiteral("sound file"), "s.wav"},
            {QStringLiteral("ship class"), 3}, {QStringLiteral("UDF1"), "user"}});
    previewItem(QStringLiteral("V 1"), QStringLiteral("Vases"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("show: preview temp.htm")});
    const QString images = localFileAddress(state.paths.localImagePath);
    // For an item, |returntoparent| is temp.htm, and sale price 1234.5 prints as $1,234.50 under
    // the fixture locale while |retail| stays empty. The url_ tokens turn spaces into plus signs
    // (V 1 to V+1), and the seven tokens from |carttype| to |udf1| come out empty here.
    EXPECT_EQ(QString::fromUtf8(scratch()),
        QStringLiteral(
            "<BODY bgcolor=#FF0000 TEXT=#040000 LINK=#00FF00 VLINK=#060000>"
            "Size      : <select name=Size><option>S<option>M</select>/Color     : <select name=Color></select>/,"
            "temp.htm,Bowls,$1,234.50,,90x120,")
            + images + QStringLiteral("v.jpg,v.jpg,Tall,V 1,V+1,Blue vase,Blue+vase,,,,,,,,Juniper Lane"));
}

TEST_F(PagePreviewTest, AnItemBackgroundPictureUsesThePlainLocalImagePath)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"),
        {{QStringLiteral("background item image"), "bg.gif"},
            {QStringLiteral("item style sheet"), sheet("i.sty", "|back|")}});
    addItem(QStringLiteral("1"), QStringLiteral("Vases"));
    previewItem(QStringLiteral("1"), QStringLiteral("Vases"));
    // Unlike a category, an item background uses the local image path as it stands, not its file
    // address.
    EXPECT_EQ(scratch(), ("BACKGROUND=\"" + state.paths.localImagePath + "bg.gif\"").toUtf8());
}

TEST_F(PagePreviewTest, TheItemsOwnStyleSheetWinsAndAnUnknownCategoryTakesTheScheme)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"),
        {{QStringLiteral("item style sheet"), sheet("cat-item.sty", "category's")}});
    addItem(QStringLiteral("own"), QStringLiteral("Vases"), QStringLiteral("Thing"),
        {{QStringLiteral("style sheet"), sheet("own.sty", "own |back|")}});
    addItem(QStringLiteral("plain"), QStringLiteral("Vases"));
    previewItem(QStringLiteral("own"), QStringLiteral("Vases"));
    // The item's own sheet wins over its category's; |back| still takes the scheme's item
    // background #0000FF, printed as #FF0000.
    EXPECT_EQ(scratch(), QByteArray("own bgcolor=#FF0000"));
    previewItem(QStringLiteral("plain"), QStringLiteral("Vases"));
    // Without a sheet of its own, the item uses its category's item sheet.
    EXPECT_EQ(scratch(), QByteArray("category's"));
    // A category name with no stored record falls back to the scheme's item sheet, where |itemnum|
    // gives plain.
    previewItem(QStringLiteral("plain"), QStringLiteral("No such category"));
    EXPECT_EQ(scratch(), QByteArray("scheme item plain"));
    EXPECT_EQ(shownPages.size(), 3);
}

TEST_F(PagePreviewTest, AnItemMustBeStoredAndItsStyleSheetFound)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
    addItem(QStringLiteral("lost"), QStringLiteral("Vases"), QStringLiteral("Thing"),
        {{QStringLiteral("style sheet"), home.file(QStringLiteral("sheets/missing.sty"))}});
    // This number is only typed, never stored, so the preview stops before it looks for a sheet.
    previewItem(QStringLiteral("typed only"), QStringLiteral("Vases"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: You must save the item before you can view!")});
    previewItem(QStringLiteral("lost"), QStringLiteral("Vases"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Style Sheet not Found!")});
    // Neither refusal shows a page.
    EXPECT_TRUE(shownPages.isEmpty());
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(PagePreviewTest, EachPreviewWritesTheScratchPageAndClosingRemovesIt)
{
    const QString sheetPath = sheet("c.sty", "|catname|");
    // Both categories share one sheet that prints only the name, so the two pages differ by the
    // name alone.
    for (const char* name : {"First", "Second"})
        addCategory(QLatin1String(name), QStringLiteral("NONE"),
            {{QStringLiteral("category description"), "x"}, {QStringLiteral("cat style sheet"), sheetPath}});
    previewCategory(QStringLiteral("First"));
    previewCategory(QStringLiteral("Second"));
    EXPECT_EQ(shownContents, (QList<QByteArray> {"First", "Second"}));
    // Both previews use the same scratch file name, and the folder is empty once they are done.
    EXPECT_TRUE(QDir(state.paths.localHtmlPath).entryList(QDir::Files).isEmpty()) << "closing removes the scratch page";
    EXPECT_EQ(shownPages, (QList<QUrl> {QUrl::fromLocalFile(scratchFile()), QUrl::fromLocalFile(scratchFile())}));
}

} // namespace

/*
 * Checks that a single style sheet, used on every generated page, expands the shared tokens
 * (colours, company details, sound and image) into each page's own form. SetUp builds a catalogue
 * with a category Tools, its sub-category Saws and one item, and gives each of the four colour
 * sources a distinct letter. Each test then loads, maps and runs the writers through the
 * GeneratorTest fixture and compares whole pages. A second pass sets every background to a picture
 * name to check the BACKGROUND form.
 */
#include "GeneratorFixture.h"

namespace {

// One style sheet on every page, so that each page's own forms of the shared tokens show side by side.
class TokenFormsTest : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // The sheet has four lines (colours, company details, sound, then image path and name), so
        // each page's result can be checked line by line.
        useSheetEverywhere(sheet(QStringLiteral("all.sty"),
            "|back| |text| |link| |vlink|\n"
            "|companyname|,|phone|,|email|,|imagepath|\n"
            "|sound|\n"
            "|image|,|imagefilename|"));
        // Stored colours are #BBGGRR; each page's colours come from a different place, told apart by letter.
        setProfile({{QStringLiteral("company name"), QStringLiteral("Acme")},
            {QStringLiteral("Phone"), QStringLiteral("555")}, {QStringLiteral("email account"), QStringLiteral("a@b")},
            {QStringLiteral("Start File"), QStringLiteral("index.htm")},
            {QStringLiteral("page image"), QStringLiteral("home.jpg")},
            {QStringLiteral("home sound file"), QStringLiteral("home.wav")}});
        // The home colours go into the profile, the other three sets into the scheme. Backgrounds
        // end in 1, foreground in 2, link in 3 and visited link in 4.
        setColours(
            QStringLiteral("#0000A1"), QStringLiteral("#0000B1"), QStringLiteral("#0000C1"), QStringLiteral("#0000D1"));
        addCategory(QStringLiteral("Tools"), QStringLiteral("NONE"),
            {{QStringLiteral("category description"), QStringLiteral("d")},
                {QStringLiteral("page image"), QStringLiteral("tools.jpg")},
                {QStringLiteral("sound file"), QStringLiteral("tools.wav")}});
        // Saws is a sub-category of Tools and has no sound file, so its page's sound line stays
        // empty.
        addCategory(QStringLiteral("Saws"), QStringLiteral("Tools"),
            {{QStringLiteral("category description"), QStringLiteral("d")},
                {QStringLiteral("page image"), QStringLiteral("saws.jpg")}});
        addItem(QStringLiteral("I1"), QStringLiteral("Saws"),
            {{QStringLiteral("image"), QStringLiteral("i1.jpg")},
                {QStringLiteral("sound file"), QStringLiteral("i1.wav")}});
    }

    // Only the backgrounds vary between calls. The other colours stay fixed so that colours() can
    // rebuild the expected line from one letter.
    void setColours(
        const QString& homeBack, const QString& toolbarBack, const QString& categoryBack, const QString& itemBack)
    {
        setProfile({{QStringLiteral("home page bkg color"), homeBack},
            {QStringLiteral("home page frg color"), QStringLiteral("#0000A2")},
            {QStringLiteral("home page link color"), QStringLiteral("#0000A3")},
            {QStringLiteral("home page vlink color"), QStringLiteral("#0000A4")}});
        setScheme({{QStringLiteral("toolbar bkg color"), toolbarBack},
            {QStringLiteral("toolbar frg color"), QStringLiteral("#0000B2")},
            {QStringLiteral("toolbar link color"), QStringLiteral("#0000B3")},
            {QStringLiteral("toolbar vlink color"), QStringLiteral("#0000B4")},
            {QStringLiteral("cat page bkg color"), categoryBack},
            {QStringLiteral("cat page frg color"), QStringLiteral("#0000C2")},
            {QStringLiteral("cat page link color"), QStringLiteral("#0000C3")},
            {QStringLiteral("cat page vlink color"), QStringLiteral("#0000C4")},
            {QStringLiteral("item bkg color"), itemBack}, {QStringLiteral("item frg color"), QStringLiteral("#0000D2")},
            {QStringLiteral("item link color"), QStringLiteral("#0000D3")},
            {QStringLiteral("item vlink color"), QStringLiteral("#0000D4")}});
    }
};

// Builds the expected colour line. For set 'A', the stored #0000A2 becomes TEXT=#A20000, and
// likewise A3 and A4 give LINK and VLINK.
QByteArray colours(char set, const QByteArray& back)
{
    const QByteArray c(1, set);
    return back + " TEXT=#" + c + "20000 LINK=#" + c + "30000 VLINK=#" + c + "40000\n";
}

// Expected sound line: a one-second refresh to the file under img/, with the spaces and CRLF the
// generator writes.
QByteArray sound(const char* file)
{
    return QByteArray("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"1; url = img/") + file + "\" > \r\n";
}

TEST_F(TokenFormsTest, EachPageWritesItsOwnSpellingOfTheSharedTokens)
{
    struct Case
    {
        const char* page;
        QByteArray colourBack; // with a colour as background
        QByteArray pictureBack; // with the picture bg.gif as background
        char colourSet; // whose colours: A home, B toolbar, C category body, D item; 0 for none
        QByteArray rest; // everything after the colour line
    };
    // Category and item pages write no phone number, so the second field of their company line is
    // empty.
    const QByteArray company = "Acme,,a@b,img/\n";
    // index.htm, goto.htm and sub1.htm have no colour set and no company name, but they carry the
    // home sound. toolbar.htm writes the email as a MAILTO link ending in CRLF. search.htm quotes
    // BGCOLOR and not BACKGROUND, the opposite of the others.
    const Case cases[] = {
        {"homebody.htm", "BGCOLOR=#A10000", "BACKGROUND=\"img/bg.gif\"", 'A',
            "Acme,555,a@b,img/\n\nimg/home.jpg,home.jpg"},
        {"coinfo.htm", "BGCOLOR=#A10000", "BACKGROUND=\"img/bg.gif\"", 'A', "Acme,555,a@b,img/\n\n,"},
        {"search.htm", "BGCOLOR=\"#A10000\"", "BACKGROUND=img/bg.gif", 'A', "Acme,555,a@b,img/\n\n,"},
        {"toolbar.htm", "bgcolor=#B10000", "BACKGROUND=\"img/bg.gif\"", 'B', "Acme,,<A HREF=MAILTO:a@b>\r\n,img/\n\n,"},
        {"subp0.htm", "bgcolor=#C10000", "BACKGROUND=\"img/bg.gif\"", 'C',
            company + sound("tools.wav") + "\nimg/tools.jpg,tools.jpg"},
        {"subp1.htm", "BGCOLOR=#C10000", "BACKGROUND=\"img/bg.gif\"", 'C', company + "\nimg/saws.jpg,saws.jpg"},
        {"item0.htm", "bgcolor=#D10000", "BACKGROUND=\"img/bg.gif\"", 'D',
            company + sound("i1.wav") + "\nimg/i1.jpg,i1.jpg"},
        {"index.htm", "", "", 0, ",,,img/\n" + sound("home.wav") + "\n,"},
        {"goto.htm", "", "", 0, ",,,img/\n" + sound("home.wav") + "\n,"},
        {"sub1.htm", "", "", 0, ",,,img/\n" + sound("home.wav") + "\n,"},
    };

    for (bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "picture background" : "colour background");
        // The run is begun again after the backgrounds change, before the second pass writes the
        // pages.
        if (picture) {
            const QString bg = QStringLiteral("bg.gif");
            setColours(bg, bg, bg, bg);
            run.begin();
        }
        loadAndMap();
        runWriters();
        // The run must still be going and no message may have been shown, or the page comparisons
        // below would mean little.
        ASSERT_TRUE(run.running());
        ASSERT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
        for (const Case& c : cases) {
            // A page with no colour set gets four empty colour tokens, leaving only the three
            // spaces that separate them.
            const QByteArray first
                = c.colourSet ? colours(c.colourSet, picture ? c.pictureBack : c.colourBack) : "   \n";
            EXPECT_EQ(page(QLatin1String(c.page)), first + c.rest) << c.page;
        }
    }
}

TEST_F(TokenFormsTest, EmptyColoursWriteNothing)
{
    // Empty backgrounds and a null home foreground leave back and text empty, so the line is two
    // spaces, then LINK and VLINK. Only the company info page is written.
    setColours(QString(), QString(), QString(), QString());
    setProfile({{QStringLiteral("home page frg color"), QVariant()}});
    loadAndMap();
    SiteWriter(state, ui, run).writeCompanyInfoPage();
    EXPECT_EQ(page(QStringLiteral("coinfo.htm")), QByteArray("  LINK=#A30000 VLINK=#A40000\nAcme,555,a@b,img/\n\n,"));
}

} // namespace

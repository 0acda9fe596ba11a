/*
 * Tests HomePageEditor, which loads fifteen home page fields from the company profile row, edits
 * them through scripted image, colour, file and yes/no answers, stores them with save, and
 * previews the page through the scheme's style sheets. The fixture turns the session's open, close
 * and scheme-list signals into ui.log entries, so each test compares one ordered log of events and
 * messages. A preview writes temp.htm under the local HTML path and asks for it to be shown;
 * shownPages and shownContents record both. Leaving with edits asks a three-way question whose
 * answer saves, drops or stays.
 */
#include "design/HomePageEditor.h"
#include "editor/EditorFixture.h"
#include "generator/GenerationCarryOver.h"
#include "support/TestFiles.h"
#include "text/FileAddress.h"

#include <QImage>

namespace {

// The home page editor on a catalogue whose scheme "Test" has its own home and category style sheets; the
// preview goes through the catalogue editor's "Preview Page" window.
class HomePageEditorTest : public EditorTest
{
protected:
    // homePage is built in the initializer list and the signal connections are made in the body.
    // The scheme row and profile are written before any test opens the editor, so open() finds
    // scheme "Test".
    HomePageEditorTest()
        : homePage(SessionContext {state, ui, state.events}, images, colors)
    {
        SessionEvents* events = &state.events;
        // onHomeShown, if a test sets it, runs right after the opening is logged.
        QObject::connect(events, &SessionEvents::homePageEditorOpened, [this] {
            ui.log << QStringLiteral("show: home");
            if (onHomeShown)
                onHomeShown();
        });
        QObject::connect(
            events, &SessionEvents::homePageEditorClosed, [this] { ui.log << QStringLiteral("hide: home"); });
        QObject::connect(
            events, &SessionEvents::schemeListChanged, [this] { ui.log << QStringLiteral("refill schemes"); });
        // Only the category sheet is set here; useHomeSheet adds the home sheet, so without it the
        // preview uses the category sheet.
        addRow(*state.configDb, QStringLiteral("schemes"),
            {{QStringLiteral("scheme name"), QStringLiteral("Test")},
                {QStringLiteral("category style sheet"), sheet("cat.sty", "category sheet |description|")}});
        setProfile({{QStringLiteral("catalog scheme"), QStringLiteral("Test")},
            {QStringLiteral("company name"), QStringLiteral("Acme Tools")}});
    }

    // Writes the sheet under the test home and returns its full path, the form the schemes table
    // holds. A failed write fails the test without stopping it.
    QString sheet(const QString& name, const QByteArray& text)
    {
        const QString path = home.file(QStringLiteral("sheets/") + name);
        EXPECT_TRUE(writeBytes(path, text));
        return path;
    }
    void useHomeSheet(const QByteArray& text)
    {
        // The scheme row is found by name and updated by rowid, so the category sheet set in the
        // constructor stays.
        const QList<Record> schemes = rowsWithKey(
            *state.configDb, QStringLiteral("schemes"), QStringLiteral("scheme name"), QStringLiteral("Test"));
        saveRow(*state.configDb, QStringLiteral("schemes"), schemes.first().rowid,
            {{QStringLiteral("home style sheet"), sheet("home.sty", text)}});
    }
    // Read fresh from the database on each call, so it shows what save stored.
    Record profile() { return rowsInStoredOrder(db(), QStringLiteral("company profile")).first(); }
    // The last content the preview wrote, or empty bytes if none was written.
    QByteArray scratch() const { return shownContents.isEmpty() ? QByteArray() : shownContents.last(); }

    HomePageEditor homePage;
    std::function<void()> onHomeShown;
};

// The profile columns the editor loads and stores. The test gives each a distinct old value so it
// can be traced to its field.
const char* const storedFields[] = {"marquee", "title", "metadesc", "metakey", "hidden", "home sound file",
    "home index bkg color", "home index frg color", "home index link color", "home index vlink color",
    "home page bkg color", "home page frg color", "home page link color", "home page vlink color", "page image"};

TEST_F(HomePageEditorTest, OpeningLoadsTheFifteenFieldsAndSaveStoresThemAsTheyStand)
{
    QVariantMap stored;
    for (const char* field : storedFields)
        stored.insert(QLatin1String(field), QString(QStringLiteral("old ") + QLatin1String(field)));
    setProfile(stored);
    homePage.open();
    // Opening only shows the editor: no question or message is logged.
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("show: home")});
    EXPECT_EQ(homePage.text(HomeField::Description), QStringLiteral("old marquee"));
    EXPECT_EQ(homePage.text(HomeField::SoundFile), QStringLiteral("old home sound file"));
    EXPECT_EQ(homePage.color(HomeColor::IndexLink), QStringLiteral("old home index link color"));
    EXPECT_EQ(homePage.color(HomeColor::PageVlink), QStringLiteral("old home page vlink color"));
    EXPECT_EQ(homePage.pageImage(), QStringLiteral("old page image"));

    // Emptied fields store the empty text; SAVE PAGE leaves the dialog open.
    for (int i = 0; i < homeFieldCount; ++i)
        homePage.setText(HomeField(i), i == 1 ? QString() : QStringLiteral("new %1").arg(i));
    // An empty string stands for NO IMAGE and clears the page image; std::nullopt would be CANCEL.
    setAnswers(images.answers, {QString()}); // "NO IMAGE"
    homePage.browseImage();
    ui.log.clear();
    homePage.save();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Changes Saved!")});
    const Record row = profile();
    EXPECT_EQ(row.text(QStringLiteral("marquee")), QStringLiteral("new 0"));
    // The emptied title is stored as an empty string, not NULL.
    EXPECT_FALSE(row.value(QStringLiteral("title")).isNull());
    EXPECT_EQ(row.text(QStringLiteral("title")), QString());
    EXPECT_EQ(row.text(QStringLiteral("home sound file")), QStringLiteral("new 5"));
    EXPECT_EQ(row.text(QStringLiteral("page image")), QString());
    // Colours not touched in the editor keep the values loaded on opening.
    EXPECT_EQ(row.text(QStringLiteral("home page bkg color")), QStringLiteral("old home page bkg color"));
}

// Leaving with unsaved changes asks, as the settings pages do: Yes saves, No drops them (the next opening shows
// the stored values), Cancel stays.
TEST_F(HomePageEditorTest, LeavingWithUnsavedChangesAsksWhetherToSaveThem)
{
    using Answer = Interaction::Answer;
    // The log entry of the three-way question.
    const QString question = QStringLiteral("ask3: Save the changes to HOME PAGE INFO?");
    // Leaving logs the hide and then a scheme list refresh; Cancel logs neither.
    const QStringList left {QStringLiteral("hide: home"), QStringLiteral("refill schemes")};
    const struct
    {
        const char* name;
        bool edited;
        std::optional<Answer> answer;
        QStringList log;
        const char* storedTitle;
    } cases[] = {
        {"unchanged", false, std::nullopt, left, "Stored"},
        {"Cancel", true, Answer::Cancel, {question}, "Stored"},
        {"No", true, Answer::No, QStringList {question} + left, "Stored"},
        {"Yes", true, Answer::Yes, QStringList {question, QStringLiteral("info: Changes Saved!")} + left, "Typed"},
    };
    // Each round resets the profile with an empty index background and reopens. Only the colour
    // stored by Yes carries past the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setProfile({{QStringLiteral("title"), QStringLiteral("Stored")}, {QStringLiteral("home index bkg color"), ""}});
        homePage.open();
        if (c.edited) {
            homePage.setText(HomeField::SiteTitle, QStringLiteral("Typed"));
            setAnswers(colors.answers, {QStringLiteral("#0000FF")});
            // Button 0 is the index background; a colour answer counts as an edit as well as typed
            // text.
            homePage.chooseColor(0);
        }
        // Without an edit no question is asked, so no answer is queued.
        if (c.answer)
            ui.threeWayAnswers.enqueue(*c.answer);
        ui.log.clear();
        homePage.exit();
        EXPECT_EQ(ui.log, c.log);
        EXPECT_EQ(profile().text(QStringLiteral("title")), QLatin1String(c.storedTitle));
        // The editor keeps the typed text after exit in every case; only the stored row differs.
        EXPECT_EQ(homePage.text(HomeField::SiteTitle), QLatin1String(c.edited ? "Typed" : "Stored"));
    }
    // After the Yes round the stored index background is #0000FF, and a fresh opening shows it
    // with no pending change.
    homePage.open();
    EXPECT_FALSE(homePage.hasChanges());
    EXPECT_EQ(homePage.color(HomeColor::IndexBackground), QStringLiteral("#0000FF"));
}

TEST_F(HomePageEditorTest, ColourButtonsOfferTheirChoicesAndHoldTheAnswer)
{
    setProfile({{QStringLiteral("home index frg color"), QStringLiteral("#112233")}});
    homePage.open();
    // opened is what the colour chooser received: the current value, then 0 or 1 for the scheme
    // and image choices. Here only the two backgrounds offer an image, and no button offers the
    // scheme choice.
    const struct
    {
        HomeColor value;
        const char* field;
        const char* opened; // "VALUE scheme image"
        const char* answer;
    } cases[] = {
        {HomeColor::IndexBackground, "home index bkg color", " 0 1", "bg.jpg"},
        {HomeColor::IndexText, "home index frg color", "#112233 0 0", "#445566"},
        {HomeColor::IndexLink, "home index link color", " 0 0", "#000001"},
        {HomeColor::IndexVlink, "home index vlink color", " 0 0", ""}, // left as the scheme's setting: stays empty
        {HomeColor::PageBackground, "home page bkg color", " 0 1", "#0000FF"},
        {HomeColor::PageText, "home page frg color", " 0 0", "#000002"},
        {HomeColor::PageLink, "home page link color", " 0 0", "#000003"},
        {HomeColor::PageVlink, "home page vlink color", " 0 0", "#000004"},
    };
    for (int button = 0; button < homeColorCount; ++button) {
        const auto& c = cases[button];
        // Buttons are taken in homeColorButtons order, which must match this table.
        ASSERT_EQ(homeColorButtons[std::size_t(button)].value, c.value);
        colors.opened.clear();
        setAnswers(colors.answers, {QLatin1String(c.answer)});
        homePage.chooseColor(button);
        // Only index text is set in the profile; the other buttons open on the empty text.
        EXPECT_EQ(colors.opened, QStringList {QLatin1String(c.opened)}) << c.field;
        EXPECT_EQ(homePage.color(c.value), QLatin1String(c.answer)) << c.field;
    }
    // One save stores all eight answers, including bg.jpg in a colour field and the empty text
    // kept for index vlink.
    homePage.save();
    for (const auto& c : cases)
        EXPECT_EQ(profile().text(QLatin1String(c.field)), QLatin1String(c.answer)) << c.field;
}

TEST_F(HomePageEditorTest, PageImageIsChosenAndShown)
{
    // A real JPEG in the local image folder, so the picture loads; only its size is checked.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(state.paths.localImagePath + QStringLiteral("front.jpg"), "JPEG"));
    setProfile({{QStringLiteral("page image"), QStringLiteral("front.jpg")}});
    homePage.open();
    EXPECT_EQ(homePage.picture().size(), QSize(40, 30));

    setAnswers(images.answers, {std::nullopt}); // CANCEL keeps the picture
    homePage.browseImage();
    // The chooser opens on the current page image name.
    EXPECT_EQ(images.opened, QStringList {QStringLiteral("front.jpg")});
    EXPECT_EQ(homePage.pageImage(), QStringLiteral("front.jpg"));
    EXPECT_FALSE(homePage.picture().isNull());

    setAnswers(images.answers, {QStringLiteral("missing.jpg")});
    homePage.browseImage();
    // A name with no file behind it is still taken; only the shown picture becomes null.
    EXPECT_EQ(homePage.pageImage(), QStringLiteral("missing.jpg"));
    EXPECT_TRUE(homePage.picture().isNull());
}

TEST_F(HomePageEditorTest, SoundBrowseKeepsTheBareNameWithOrWithoutTheCopy)
{
    // The sound lies outside the image folder, so browsing asks whether to copy it there.
    const QString source = home.file(QStringLiteral("sounds/chime.wav"));
    ASSERT_TRUE(writeBytes(source, "RIFF"));
    const QString copy = state.paths.localImagePath + QStringLiteral("chime.wav");
    for (const bool copying : {false, true}) {
        homePage.open();
        ui.log.clear();
        // The first queued answer picks the file and the second answers the copy question.
        setAnswers(ui.fileAnswers, {source});
        setAnswers(ui.answers, {copying});
        homePage.browseSound();
        EXPECT_EQ(ui.log,
            (QStringList {QStringLiteral("chooseFile: ") + state.programDir + QStringLiteral(" [All Files (*.*)|*.*]"),
                QStringLiteral("ask: Use of this sound file requires copying to IMAGE dir, Proceed with Copy ?")}));
        // With or without the copy only the bare name is kept, and the source stays in place.
        EXPECT_EQ(homePage.text(HomeField::SoundFile), QStringLiteral("chime.wav"));
        EXPECT_EQ(QFile::exists(copy), copying);
        EXPECT_TRUE(QFile::exists(source));
    }
    // A cancelled choice changes nothing.
    homePage.browseSound();
    // No file answer is queued, so the choice is cancelled and the name stays.
    EXPECT_EQ(homePage.text(HomeField::SoundFile), QStringLiteral("chime.wav"));
}

TEST_F(HomePageEditorTest, PreviewShowsTheStoredDescriptionOnly)
{
    // The preview uses the stored marquee, not the typed one. With none stored, it refuses with a
    // message and shows nothing.
    useHomeSheet("home |description|");
    homePage.open();
    homePage.setText(HomeField::Description, QStringLiteral("typed, not saved"));
    ui.log.clear();
    homePage.viewPage();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: No Text has been entered into the DESCRIPTION field!")});
    EXPECT_TRUE(shownPages.isEmpty());

    homePage.save();
    homePage.setText(HomeField::Description, QStringLiteral("typed later"));
    homePage.viewPage();
    ASSERT_EQ(shownPages.size(), 1);
    EXPECT_EQ(shownPages.first(), QUrl::fromLocalFile(state.paths.localHtmlPath + QStringLiteral("temp.htm")));
    // The page holds the text saved before, not the later edit, and the busy pointer is off again.
    EXPECT_EQ(scratch(), QByteArray("home typed, not saved"));
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(HomePageEditorTest, PreviewTokensDifferFromTheGeneratedHomeBodyPage)
{
    // A home sheet using every token, and a marquee that holds tokens of its own.
    useHomeSheet("<BODY |back| |text| |link| |vlink|>[|title|][|metadesc|][|metakey|][|cat:Tools|][|item:7|]"
                 "[|companyname|][|imagefilename|][|image|]|description|");
    setProfile({{QStringLiteral("marquee"), QStringLiteral("See |CAT:Tools| and |ITEM:7|, |cat:Tools| at |imagepath|")},
        {QStringLiteral("title"), QStringLiteral("Site")}, {QStringLiteral("page image"), QStringLiteral("p.jpg")},
        {QStringLiteral("home page bkg color"), QStringLiteral("#332211")},
        {QStringLiteral("home page frg color"), QStringLiteral("#000001")}});
    // The carry-over page map gives category Tools the page sub4.htm.
    generationCarryOver(state).pageMap.setCategories({{QStringLiteral("Tools"), QStringLiteral("sub4.htm"),
        QStringLiteral("NONE"), QStringLiteral("subp4.htm"), QStringLiteral("subi4.htm")}});
    homePage.open();
    homePage.viewPage();
    const QByteArray images = localFileAddress(state.paths.localImagePath).toUtf8();
    // The page colours come out with their digit pairs reversed: #332211 becomes #112233 and
    // #000001 becomes #010000. Link, vlink, title, meta and the sheet's cat and item tokens come
    // out empty. In the marquee, upper-case CAT gives sub4.htm, ITEM:7 gives NOT FOUND, lower-case
    // cat gives nothing, and imagepath gives the image folder address.
    EXPECT_EQ(scratch(),
        "<BODY BGCOLOR=#112233 TEXT=#010000  >[][][][][][Acme Tools][p.jpg][" + images
            + "p.jpg]See sub4.htm and NOT FOUND,  at " + images);
}

TEST_F(HomePageEditorTest, PreviewFallsBackToTheCategoryStyleSheetAndReportsAMissingOne)
{
    setProfile({{QStringLiteral("marquee"), QStringLiteral("Welcome")}});
    homePage.open();
    homePage.viewPage();
    // Without a home sheet the scheme's category sheet is used.
    EXPECT_EQ(scratch(), QByteArray("category sheet Welcome"));

    useHomeSheet("x");
    // The scheme now names a home sheet whose file is gone. This is reported instead of falling
    // back, and the busy pointer is cleared on this path too.
    QFile::remove(home.file(QStringLiteral("sheets/home.sty")));
    ui.log.clear();
    shownPages.clear();
    homePage.viewPage();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Style Sheet not Found!")});
    EXPECT_TRUE(shownPages.isEmpty());
    EXPECT_EQ(ui.busyDepth, 0);
}

} // namespace

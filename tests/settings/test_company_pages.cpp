/*
 * Tests drive the company information, return policy, cart type, preferences and paths pages
 * against a fresh copy of a shipped catalog file, calling load to fill a page from the single
 * "company profile" row and update to write it back. Each result is then read from the row
 * directly. Messages shown to the user are read from the scripted interaction's log, so their
 * exact wording is part of what is checked. Cases with different starting data build their own
 * fixture inside the loop, so a value stored in one case cannot reach the next. Refusals are
 * checked from both sides: the table keeps what it had, and the page or the session state keeps
 * what was typed.
 */
#include "SettingsFixture.h"
#include "session/SettingsPage.h"
#include "settings/CartTypeSettings.h"
#include "settings/CompanyInfoSettings.h"
#include "settings/PathsSettings.h"
#include "settings/PreferencesSettings.h"
#include "settings/ReturnPolicySettings.h"
#include "support/QtPrint.h"
#include "support/ScriptedChoosers.h"
#include "support/TestFiles.h"

#include <QImage>

namespace {

// The message every successful update shows; tests compare the whole message list against it, so
// any extra message fails the comparison.
const QString saved = QStringLiteral("info: Changes Saved!");
// The start of the refusal shown when the paths are rejected; the reason follows after a blank
// line.
const QString invalidPaths = QStringLiteral("info: The paths for this project are invalid, Please correct!");

// The company page with the scheme choice recorded instead of applied.
struct CompanyPage
{
    // The names passed to the scheme callback, in the order of the calls.
    QStringList picked;
    // The callback only records the name, so a test can tell whether pickScheme or load reached
    // it, and no scheme is applied to the session.
    CompanyInfoSettings page {[this](AppState&, Interaction&, const QString& name) { picked << name; }};
};

// ASSERT_TRUE in a void helper returns from this helper only; the calling test goes on, and fails
// later if the file is missing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The demo catalogue has filled-in profile values; the stored scheme is put second in the list, so
// the selected index must be 1.
TEST(CompanyInformation, LoadsEveryBoxAndTheCatalogueScheme)
{
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    CompanyPage c;
    c.page.setSchemeNames({QStringLiteral("Plain"), f.profile().text(QStringLiteral("catalog scheme"))});
    // A stale name shows that load replaces the session's scheme name with the stored one.
    f.state.catalogSchemeName = QStringLiteral("stale");
    c.page.load(f.state, f.ui);

    const Record row = f.profile();
    // companyTextBoxes pairs each box index with its column, so every box is compared with the
    // column of the same index.
    for (std::size_t i = 0; i < companyTextBoxes.size(); ++i)
        EXPECT_EQ(c.page.text(int(i)), row.text(QLatin1String(companyTextBoxes[i].field))) << companyTextBoxes[i].label;
    EXPECT_EQ(c.page.text(0), QStringLiteral("Juniper Lane Home Goods"));
    EXPECT_EQ(f.state.catalogSchemeName, row.text(QStringLiteral("catalog scheme")));
    EXPECT_EQ(c.page.schemeIndex(), 1);
    EXPECT_EQ(c.page.logoName(), row.text(QStringLiteral("logo")));
    EXPECT_TRUE(c.picked.isEmpty()) << "loading selects the scheme without choosing it";
    // Loading shows no message.
    EXPECT_TRUE(f.ui.log.isEmpty());
}

TEST(CompanyInformation, UpdateStoresThirteenValuesAndAnEmptyStartFileAsIndexHtm)
{
    CatalogueFixture f;
    CompanyPage c;
    c.page.setSchemeNames({QStringLiteral("Toolbar on Top"), QStringLiteral("O'Brien's Scheme")});
    c.page.load(f.state, f.ui);
    // Each box gets its own numbered text with an apostrophe, so a box saved to the wrong column
    // or a quote that breaks the SQL shows up.
    for (std::size_t i = 0; i < companyTextBoxes.size(); ++i)
        c.page.setText(int(i), QStringLiteral("O'Brien's %1").arg(i));
    // An empty start file is saved as index.htm, and the box is changed to show it.
    c.page.setText(CompanyInfoSettings::startFileBox, QString());
    c.page.setText(CompanyInfoSettings::wwwUrlBox, QStringLiteral("https://www.example.com/O'Brien's"));
    // The file exists in the local image folder, so the chooser's answer names a file that is
    // there.
    writeFile(f.state.paths.localImagePath + QStringLiteral("logo.jpg"), "not really a picture");
    ScriptedImageChooser images;
    images.answers.enqueue(QStringLiteral("logo.jpg"));
    c.page.browseLogo(f.state, images);
    // pickScheme calls the callback at once, while the logo chosen by browseLogo waits for update.
    c.page.pickScheme(f.state, f.ui, QStringLiteral("O'Brien's Scheme"));
    EXPECT_EQ(c.picked, QStringList {QStringLiteral("O'Brien's Scheme")});
    EXPECT_EQ(f.profile().text(QStringLiteral("logo")), QString()) << "the logo is saved only by UPDATE";

    c.page.update(f.state, f.ui);

    EXPECT_EQ(f.ui.messages(), QStringList {saved});
    EXPECT_EQ(c.page.text(CompanyInfoSettings::startFileBox), QStringLiteral("index.htm"));
    const Record row = f.profile();
    for (std::size_t i = 0; i < companyTextBoxes.size(); ++i) {
        // The two boxes changed after the loop have their own expected values; every other box
        // keeps its numbered text.
        const QString expected = int(i) == CompanyInfoSettings::startFileBox ? QStringLiteral("index.htm")
            : int(i) == CompanyInfoSettings::wwwUrlBox ? QStringLiteral("https://www.example.com/O'Brien's")
                                                       : QStringLiteral("O'Brien's %1").arg(i);
        EXPECT_EQ(row.text(QLatin1String(companyTextBoxes[i].field)), expected) << companyTextBoxes[i].label;
    }
    EXPECT_EQ(row.text(QStringLiteral("catalog scheme")), QStringLiteral("O'Brien's Scheme"));
    EXPECT_EQ(row.text(QStringLiteral("logo")), QStringLiteral("logo.jpg"));
}

// The start file is joined to the site's folder: only a plain file name may be saved.
TEST(CompanyInformation, UpdateRefusesAStartFileThatIsNotAPlainFileName)
{
    // Each name climbs out of the folder, holds a separator of either kind, starts with a dot,
    // holds a control character, or is too long: 252 letters plus ".htm" make 256 characters.
    const QString refused[] = {
        QStringLiteral("../../config.mdb"),
        QStringLiteral("pages/index.htm"),
        QStringLiteral("pages\\index.htm"),
        QStringLiteral(".."),
        QStringLiteral(".index.htm"),
        QStringLiteral("in\tdex.htm"),
        QStringLiteral("index.htm\n"),
        QString(252, u'a') + QStringLiteral(".htm"),
    };
    for (const QString& name : refused) {
        // Each name gets a fresh fixture with a known start file and company name, so a refusal
        // can be checked against both.
        CatalogueFixture f;
        f.db().run(
            QStringLiteral("UPDATE \"company profile\" SET \"Start File\" = 'start.htm', \"company name\" = 'Old'"));
        CompanyPage c;
        c.page.load(f.state, f.ui);
        c.page.setText(0, QStringLiteral("New"));
        c.page.setText(CompanyInfoSettings::startFileBox, name);
        c.page.update(f.state, f.ui);
        // Exactly one message, the refusal; "Changes Saved!" does not follow it.
        ASSERT_EQ(f.ui.messages().size(), 1) << name.toStdString();
        EXPECT_TRUE(f.ui.messages().first().contains(QStringLiteral("Start File Name"))) << name.toStdString();
        EXPECT_EQ(f.profile().text(QStringLiteral("Start File")), QStringLiteral("start.htm")) << name.toStdString();
        // The whole update is refused: the company name typed in the same update is not saved
        // either.
        EXPECT_EQ(f.profile().text(QStringLiteral("company name")), QStringLiteral("Old")) << name.toStdString();
        EXPECT_EQ(c.page.text(CompanyInfoSettings::startFileBox), name) << "the page keeps what was typed";
    }
    // Spaces, a longer extension, a non-ASCII letter and a name of 251 letters plus ".htm", 255
    // characters, are all accepted.
    const QString accepted[] = {QStringLiteral("home page.htm"), QStringLiteral("index.html"),
        QStringLiteral("\u00dcber.htm"), QString(251, u'a') + QStringLiteral(".htm")};
    for (const QString& name : accepted) {
        CatalogueFixture f;
        CompanyPage c;
        c.page.load(f.state, f.ui);
        c.page.setText(CompanyInfoSettings::startFileBox, name);
        c.page.update(f.state, f.ui);
        EXPECT_EQ(f.ui.messages(), QStringList {saved}) << name.toStdString();
        EXPECT_EQ(f.profile().text(QStringLiteral("Start File")), name);
    }
}

TEST(CompanyInformation, ASchemeMissingFromTheListIsKeptByUpdate)
{
    CatalogueFixture f;
    f.db().run(QStringLiteral("UPDATE \"company profile\" SET \"catalog scheme\" = 'Gone'"));
    CompanyPage c;
    c.page.setSchemeNames({QStringLiteral("Toolbar on Top")});
    c.page.load(f.state, f.ui);
    // Index -1: the stored scheme is not in the list, and update keeps the stored name instead of
    // clearing it.
    EXPECT_EQ(c.page.schemeIndex(), -1);
    c.page.update(f.state, f.ui);
    EXPECT_EQ(f.profile().text(QStringLiteral("catalog scheme")), QStringLiteral("Gone"));
}

TEST(CompanyInformation, LogoBrowseHoldsTheChosenNameCancelKeepsItNoImageRemovesIt)
{
    CatalogueFixture f;
    CompanyPage c;
    c.page.load(f.state, f.ui);
    // A real JPEG, so the page can load and show the picture.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(f.state.paths.localImagePath + QStringLiteral("shop.jpg")));
    ScriptedImageChooser images;

    images.answers.enqueue(QStringLiteral("shop.jpg"));
    c.page.browseLogo(f.state, images);
    EXPECT_EQ(c.page.logoName(), QStringLiteral("shop.jpg"));
    EXPECT_EQ(c.page.logo().size(), QSize(40, 20));
    // The page holds the shown logo as an 8-bit indexed picture, whatever format the file was
    // saved in.
    EXPECT_EQ(c.page.logo().format(), QImage::Format_Indexed8);

    // A null answer cancels: the held name and picture stay as they were.
    images.answers.enqueue(std::nullopt); // CANCEL
    c.page.browseLogo(f.state, images);
    EXPECT_EQ(c.page.logoName(), QStringLiteral("shop.jpg"));
    EXPECT_EQ(c.page.logo().size(), QSize(40, 20));

    // An empty name removes the logo, both name and picture.
    images.answers.enqueue(QString()); // NO IMAGE
    c.page.browseLogo(f.state, images);
    EXPECT_EQ(c.page.logoName(), QString());
    EXPECT_TRUE(c.page.logo().isNull());
    // The chooser records the name it was opened with: empty the first time, then the held name
    // each time after.
    EXPECT_EQ(images.opened, QStringList({QString(), QStringLiteral("shop.jpg"), QStringLiteral("shop.jpg")}))
        << "each opening is given the held name";
    // Update then stores the empty logo name, so removing the logo reaches the table.
    c.page.update(f.state, f.ui);
    EXPECT_EQ(f.profile().text(QStringLiteral("logo")), QString());
    EXPECT_EQ(f.ui.messages(), QStringList {saved});
}

TEST(CompanyInformation, AGifLogoShowsTheNoGifPicture)
{
    CatalogueFixture f;
    // The GIF file holds only a header; the page does not show it but shows nogifs.jpg, compared
    // here by size.
    f.db().run(QStringLiteral("UPDATE \"company profile\" SET logo = 'logo.gif'"));
    writeFile(f.state.paths.localImagePath + QStringLiteral("logo.gif"), "GIF89a");
    CompanyPage c;
    c.page.load(f.state, f.ui);
    // The program directory is the test home, so the replacement picture is read from there.
    const QImage noGif(f.home.file(QStringLiteral("nogifs.jpg")));
    ASSERT_FALSE(noGif.isNull());
    EXPECT_EQ(c.page.logo().size(), noGif.size());
}

TEST(ReturnPolicy, LoadsAndUpdates)
{
    CatalogueFixture f;
    ReturnPolicySettings page;
    // Text left in the box is replaced by the stored policy, which is empty in the template.
    page.setText(QStringLiteral("left over"));
    page.load(f.state, f.ui);
    EXPECT_EQ(page.text(), QString());
    page.setText(QStringLiteral("O'Brien's rule:\nthirty days."));
    page.update(f.state, f.ui);
    EXPECT_EQ(f.ui.messages(), QStringList {saved});
    EXPECT_EQ(f.profile().text(QStringLiteral("return policy")), QStringLiteral("O'Brien's rule:\nthirty days."));
}

TEST(CartType, LoadsTheStoredOptionAndStoresTheSelectedOneAsText)
{
    CatalogueFixture f;
    CartTypeSettings page;
    // Before any load the page selects option 1.
    EXPECT_EQ(page.selected(), 1);
    // carttype is a text column; load reads '3' as option 3.
    f.db().run(QStringLiteral("UPDATE \"company profile\" SET carttype = '3'"));
    page.load(f.state, f.ui);
    EXPECT_EQ(page.selected(), 3);

    page.select(5);
    page.update(f.state, f.ui);
    EXPECT_EQ(f.ui.messages(), QStringList {saved});
    const QVariant stored = f.profile().value(QStringLiteral("carttype"));
    // The selected option is stored as a string, not as an integer.
    EXPECT_EQ(stored.typeId(), QMetaType::QString);
    EXPECT_EQ(stored.toString(), QStringLiteral("5"));

    f.db().run(QStringLiteral("UPDATE \"company profile\" SET carttype = '9'"));
    page.load(f.state, f.ui);
    // 9 is not one of the options, so load leaves the selection at 5.
    EXPECT_EQ(page.selected(), 5) << "an unknown value leaves the options as they were";
}

TEST(Preferences, ReadsAndStoresAutoRefresh)
{
    CatalogueFixture f;
    PreferencesSettings dialog;
    f.db().run(QStringLiteral("UPDATE \"company profile\" SET \"auto refresh\" = 1"));
    // open gives the stored auto refresh setting as a bool, or nullopt when no dialog can be
    // shown.
    EXPECT_EQ(dialog.open(f.state, f.ui), std::optional<bool>(true));
    f.state.autoRefresh = 1;
    // The third argument is the new setting; true means it was saved and the dialog may close.
    EXPECT_TRUE(dialog.update(f.state, f.ui, false));
    EXPECT_EQ(f.profile().integer(QStringLiteral("auto refresh")), 0);
    // The session's copy follows the stored value.
    EXPECT_EQ(f.state.autoRefresh, 0);
    EXPECT_EQ(f.ui.messages(), QStringList {saved});
}

TEST(Preferences, WithoutACatalogueThereIsNoDialog)
{
    // A bare session with no catalogue open.
    AppState state;
    ScriptedInteraction ui;
    PreferencesSettings dialog;
    EXPECT_EQ(dialog.open(state, ui), std::nullopt);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: You must Select or Create a CATALOG!")});
}

TEST(Paths, LoadFillsTheCurrentPathsFromTheTable)
{
    CatalogueFixture f;
    f.db().run(
        QStringLiteral("UPDATE \"company profile\" SET \"FTP DIR\" = '/pub/O''Brien''s/', \"image path\" = 'img'"));
    PathsSettings page;
    page.load(f.state, f.ui);
    EXPECT_EQ(f.state.paths.ftpDir, QStringLiteral("/pub/O'Brien's/"));
    EXPECT_EQ(f.state.paths.imageUrl, QStringLiteral("img"));
    EXPECT_EQ(f.state.paths.localImagePath, QString()) << "the template stores no local paths";
}

TEST(Paths, UpdateWithExistingFoldersSavesAndMakesTheCatalogueReady)
{
    CatalogueFixture f;
    // The fixture's paths name existing folders, so a save must set catalogReady again.
    f.state.catalogReady = false;
    f.state.paths.ftpUrl = QStringLiteral("ftp.example.com");
    PathsSettings page;
    page.update(f.state, f.ui);
    EXPECT_EQ(f.ui.messages(), QStringList {saved});
    EXPECT_TRUE(f.state.catalogReady);
    const Record row = f.profile();
    // pathBoxes pairs each box index with its column and tag; every box must equal the column it
    // was saved to.
    for (int i = 0; i < int(pathBoxes.size()); ++i)
        EXPECT_EQ(row.text(QLatin1String(pathBoxes[i].field)), PathsSettings::box(f.state, i)) << pathBoxes[i].tag;
}

// Every stored path is joined to file names directly, so the ones that can end in a slash are stored with it.
TEST(Paths, UpdateStoresFoldersAndServerPathsWithTheirFinalSlash)
{
    CatalogueFixture f;
    CatalogPaths& p = f.state.paths;
    // The two HTML folders are given without a final slash and the image folder with one; the
    // server paths mix both ways.
    p.wwwHtmlPath = f.home.file(QStringLiteral("test/html_www"));
    p.localHtmlPath = f.home.file(QStringLiteral("test/html_loc"));
    p.localImagePath = f.home.file(QStringLiteral("test/html_loc/images/"));
    p.imageUrl = QStringLiteral("images");
    p.cartPath = QStringLiteral("/cgi-bin");
    p.scriptPath = QString();
    p.ftpUrl = QStringLiteral("ftp.example.com");
    p.ftpDir = QStringLiteral("www");
    PathsSettings page;
    page.update(f.state, f.ui);
    EXPECT_EQ(f.ui.messages(), QStringList {saved});

    // After saving, the folders, the image URL and the cart path end in a slash; the empty script
    // path stays empty; the FTP URL and FTP folder are kept as typed; the last two boxes stay
    // empty.
    const QStringList expected = {f.home.file(QStringLiteral("test/html_www/")), QStringLiteral("images/"),
        QStringLiteral("/cgi-bin/"), QString(), QStringLiteral("ftp.example.com"), QStringLiteral("www"),
        f.home.file(QStringLiteral("test/html_loc/")), f.home.file(QStringLiteral("test/html_loc/images/")), QString(),
        QString()};
    const Record row = f.profile();
    for (int i = 0; i < int(pathBoxes.size()); ++i) {
        EXPECT_EQ(row.text(QLatin1String(pathBoxes[i].field)), expected[i]) << pathBoxes[i].tag;
        EXPECT_EQ(PathsSettings::box(f.state, i), expected[i]) << "the box shows it: " << pathBoxes[i].tag;
    }
}

// The SSH key and the number of connections came after the catalog file's first columns: a catalogue without them
// gains them when they are stored, and a number of connections out of range is refused.
TEST(Paths, SshKeyAndConnectionsAreStoredInACatalogueThatLackedThem)
{
    CatalogueFixture f;
    ASSERT_FALSE(f.db().columnsOf(QStringLiteral("company profile")).contains(QStringLiteral("SSH key")))
        << "the template has no such column: the catalogue gains it";
    // 0 and 17 fall outside 1 to 16, and "four" is not a number; each is refused with a message
    // that names the box.
    for (const char* bad : {"0", "17", "four"}) {
        // The log is cleared each round so its first entry is this round's refusal.
        f.ui.log.clear();
        f.state.paths.connections = QLatin1String(bad);
        EXPECT_FALSE(PathsSettings().update(f.state, f.ui)) << bad;
        ASSERT_FALSE(f.ui.log.isEmpty());
        EXPECT_TRUE(f.ui.log.first().contains(QLatin1String("Connections: give a number from 1 to 16"))) << bad;
    }
    f.ui.log.clear();
    f.state.paths.sshKey = QStringLiteral("keys/id_ed25519");
    f.state.paths.connections = QStringLiteral("8");
    // On failure the whole log is printed, to show why the save was refused.
    EXPECT_TRUE(PathsSettings().update(f.state, f.ui)) << f.ui.log.join(u'\n').toStdString();
    EXPECT_EQ(f.profile().text(QStringLiteral("SSH key")), QStringLiteral("keys/id_ed25519"));
    EXPECT_EQ(f.profile().text(QStringLiteral("FTP connections")), QStringLiteral("8"));
    // Emptying the paths and loading again shows that both values are read back from the new
    // columns.
    f.state.paths = {};
    PathsSettings().load(f.state, f.ui);
    EXPECT_EQ(f.state.paths.sshKey, QStringLiteral("keys/id_ed25519"));
    EXPECT_EQ(f.state.paths.connections, QStringLiteral("8"));
}

TEST(Paths, AStoredFolderWithoutItsFinalSlashIsReadWithIt)
{
    CatalogueFixture f;
    // The folders are written into the row without a final slash, bypassing update, to test how
    // load reads them.
    saveRow(f.db(), QStringLiteral("company profile"), f.profile().rowid,
        {{QStringLiteral("WWW HTML path"), f.home.file(QStringLiteral("test/html_www"))},
            {QStringLiteral("Local HTML path"), f.home.file(QStringLiteral("test/html_loc"))},
            {QStringLiteral("Local image path"), f.home.file(QStringLiteral("test/html_loc/images"))}});
    PathsSettings page;
    page.load(f.state, f.ui);
    EXPECT_EQ(f.state.paths.wwwHtmlPath, f.home.file(QStringLiteral("test/html_www/")));
    EXPECT_EQ(f.state.paths.localHtmlPath, f.home.file(QStringLiteral("test/html_loc/")));
    EXPECT_EQ(f.state.paths.localImagePath, f.home.file(QStringLiteral("test/html_loc/images/")));
}

// Each of the three folders is checked; the five addresses on the host are not. A refusal names the box and why,
// and stores nothing.
TEST(Paths, AMissingFolderThatIsNotCreatedMakesThePathsInvalidAndStoresNothing)
{
    // Boxes 0, 6 and 7 are the three folders that are checked.
    for (int box : {0, 6, 7}) {
        CatalogueFixture f;
        const QString stored = f.profile().text(QLatin1String(pathBoxes[box].field));
        int stopHidden = 0;
        PathsSettings page;
        // Counts pathsFoundInvalid; a refused update emits it once.
        QObject::connect(&f.state.events, &SessionEvents::pathsFoundInvalid, [&] { ++stopHidden; });
        const QString missing = f.home.file(QStringLiteral("missing/"));
        PathsSettings::setBox(f.state, box, missing);
        // A typed FTP URL, which must not reach the table because a refusal stores nothing.
        PathsSettings::setBox(f.state, 4, QStringLiteral("ftp.typed.example"));
        // The answer to "Create it?" is no.
        f.ui.answers << false; // do not create it
        page.update(f.state, f.ui);
        const QString name = QLatin1String(pathBoxes[box].tag);
        // The log holds the question, then the refusal naming the box and folder, then the switch
        // to settings page 6 that the fixture records.
        EXPECT_EQ(f.ui.log,
            (QStringList {QStringLiteral("ask: ") + name + QStringLiteral(": the folder ") + missing
                    + QStringLiteral(" does not exist. Create it?"),
                invalidPaths + QStringLiteral("\n\n") + name + QStringLiteral(": the folder ") + missing
                    + QStringLiteral(" does not exist.\nThe paths were not saved."),
                QStringLiteral("page: 6")}))
            << pathBoxes[box].tag;
        EXPECT_FALSE(f.state.catalogReady);
        EXPECT_EQ(stopHidden, 1);
        EXPECT_EQ(f.profile().text(QLatin1String(pathBoxes[box].field)), stored);
        // The FTP URL column stays empty, as in the template.
        EXPECT_TRUE(f.profile().text(QStringLiteral("FTP URL")).isEmpty());
        EXPECT_EQ(PathsSettings::box(f.state, box), missing) << "the box keeps what was typed";
    }
}

TEST(Paths, AFolderThatIsEmptyOrAFileIsNamed)
{
    // An empty box and a box naming a plain file are refused for different reasons; for the file,
    // the message shows its name with a slash added.
    for (const bool empty : {true, false}) {
        CatalogueFixture f;
        const QString file = f.home.file(QStringLiteral("a-file"));
        ASSERT_TRUE(writeBytes(file, "x"));
        PathsSettings::setBox(f.state, 6, empty ? QString() : file);
        PathsSettings page;
        page.update(f.state, f.ui);
        ASSERT_FALSE(f.ui.messages().isEmpty());
        EXPECT_TRUE(f.ui.messages().first().endsWith(empty
                ? QStringLiteral("Local HTML Path: the box is empty.\nThe paths were not saved.")
                : QStringLiteral("Local HTML Path: ") + file
                    + QStringLiteral("/ is not a folder.\nThe paths were not saved.")))
            << f.ui.messages().first().toStdString();
    }
}

TEST(Paths, AMissingImageFolderIsCreatedWithItsThumbsFolderOnYes)
{
    CatalogueFixture f;
    // The pictures of the folder it replaces come along, so the pages still find the credit logo and the rest.
    const QString old = f.home.file(QStringLiteral("test/html_loc/images/"));
    // The old image folder is stored first, so update knows which folder the new one replaces.
    saveRow(f.db(), QStringLiteral("company profile"), f.profile().rowid, {{QStringLiteral("Local image path"), old}});
    ASSERT_TRUE(writeBytes(old + QStringLiteral("vdlogo.jpg"), "the credit logo"));
    ASSERT_TRUE(writeBytes(old + QStringLiteral("bowl.jpg"), "a bowl"));
    const QString images = f.home.file(QStringLiteral("shop/pictures/"));
    // Box 7 is the local image folder, which does not exist yet.
    PathsSettings::setBox(f.state, 7, images);
    // Yes to creating the folder.
    f.ui.answers << true;
    PathsSettings page;
    EXPECT_TRUE(page.update(f.state, f.ui));
    EXPECT_EQ(f.ui.messages().last(), saved);
    // A thumbs folder is made inside the new image folder.
    EXPECT_TRUE(QFileInfo(images + QStringLiteral("thumbs")).isDir());
    // Both pictures are found in the new folder with their bytes unchanged.
    EXPECT_EQ(readBytes(images + QStringLiteral("vdlogo.jpg")), QByteArray("the credit logo"));
    EXPECT_EQ(readBytes(images + QStringLiteral("bowl.jpg")), QByteArray("a bowl"));
    EXPECT_EQ(f.profile().text(QStringLiteral("Local image path")), images);
    EXPECT_TRUE(f.state.catalogReady);
}

TEST(Paths, BrowsePutsTheChosenFolderIntoItsBox)
{
    CatalogueFixture f;
    // Chosen without a final slash; the box gets one.
    const QString chosen = f.home.file(QStringLiteral("test/html_loc"));
    const QString before = f.state.paths.localHtmlPath;
    // The first browse gets a folder, the second a cancel.
    f.ui.folderAnswers << chosen << std::nullopt;
    PathsSettings page;
    page.browse(f.state, f.ui, 6);
    EXPECT_EQ(f.state.paths.localHtmlPath, chosen + QStringLiteral("/"));
    page.browse(f.state, f.ui, 6); // cancelled: the box stays
    EXPECT_EQ(f.state.paths.localHtmlPath, chosen + QStringLiteral("/"));
    // The chooser opens at the box's value from before the first browse.
    EXPECT_EQ(f.ui.log.first(), QStringLiteral("chooseFolder: ") + before) << "it starts in the box's folder";
}

// The image URL is a folder below the WWW URL; a full address below it is cut down, any other refused.
TEST(Paths, TheImageUrlIsStoredAsTheFolderBelowTheWwwUrl)
{
    struct Case
    {
        const char* typed;
        const char* stored; // nullptr: refused
    };
    // Against a WWW URL ending in /shop: a bare folder gains a slash; a full address under /shop
    // is cut to the part below it, in any letter case; the WWW URL itself gives an empty path;
    // another host or scheme is refused.
    const Case cases[] = {
        {"images", "images/"},
        {"http://www.example.com/shop/images/", "images/"},
        {"HTTP://WWW.EXAMPLE.COM/shop/pics", "pics/"},
        {"http://www.example.com/shop/", ""},
        {"http://cdn.example.net/images/", nullptr},
        {"ftp://www.example.com/shop/images/", nullptr},
    };
    for (const Case& c : cases) {
        CatalogueFixture f;
        f.db().run(QStringLiteral("UPDATE \"company profile\" SET \"WWW location\" = 'http://www.example.com/shop'"));
        const QString before = f.profile().text(QStringLiteral("image path"));
        PathsSettings::setBox(f.state, 1, QString::fromLatin1(c.typed));
        PathsSettings page;
        // update returns whether it saved.
        const bool stored = page.update(f.state, f.ui);
        EXPECT_EQ(stored, c.stored != nullptr) << c.typed;
        if (c.stored) {
            EXPECT_EQ(f.profile().text(QStringLiteral("image path")), QString::fromLatin1(c.stored)) << c.typed;
        } else {
            EXPECT_EQ(f.profile().text(QStringLiteral("image path")), before) << c.typed;
            ASSERT_FALSE(f.ui.messages().isEmpty());
            EXPECT_TRUE(
                f.ui.messages().first().contains(QStringLiteral("Image Url: The Image URL is the folder below")))
                << f.ui.messages().first().toStdString();
        }
    }
}

TEST(CompanyInformation, TheWwwUrlMustBeAWebAddressAndLosesItsFinalSlash)
{
    struct Case
    {
        const char* typed;
        const char* stored; // nullptr: refused
    };
    const Case cases[] = {
        {"https://www.example.com/shop/", "https://www.example.com/shop"},
        {" http://www.example.com ", "http://www.example.com"},
        {"", ""},
        {"www.example.com/shop", nullptr},
        {"http://", nullptr},
        {"ftp://www.example.com", nullptr},
    };
    for (const Case& c : cases) {
        CatalogueFixture f;
        CompanyPage p;
        p.page.load(f.state, f.ui);
        p.page.setText(CompanyInfoSettings::wwwUrlBox, QString::fromLatin1(c.typed));
        EXPECT_EQ(p.page.update(f.state, f.ui), c.stored != nullptr) << c.typed;
        if (c.stored)
            EXPECT_EQ(f.profile().text(QStringLiteral("WWW location")), QString::fromLatin1(c.stored)) << c.typed;
        else
            EXPECT_TRUE(f.ui.messages().last().startsWith(QStringLiteral("info: The WWW URL must begin with http://")))
                << c.typed;
    }
}

// The engine refuses the save: the user is told, the page keeps what was typed, the table keeps what it had.
TEST(SettingsSaves, AReadOnlyCatalogFileLosesNothing)
{
    CatalogueFixture f;
    f.db().run(QStringLiteral("UPDATE \"company profile\" SET \"company name\" = 'Old', \"return policy\" = 'Old'"));
    // The file is reopened with query_only on, so every write fails with an engine error.
    f.makeCatalogReadOnly();

    CompanyPage c;
    c.page.load(f.state, f.ui);
    c.page.setText(0, QStringLiteral("New"));
    c.page.update(f.state, f.ui);
    EXPECT_EQ(c.page.text(0), QStringLiteral("New"));

    ReturnPolicySettings policy;
    policy.setText(QStringLiteral("New"));
    policy.update(f.state, f.ui);
    EXPECT_EQ(policy.text(), QStringLiteral("New"));

    CartTypeSettings cart;
    cart.select(4);
    cart.update(f.state, f.ui);

    PreferencesSettings preferences;
    // The preferences update returns false on a failed save.
    EXPECT_FALSE(preferences.update(f.state, f.ui, false)) << "the dialog stays open";

    // Four saves give four messages, each starting with the common refusal and carrying the
    // engine's reason, which mentions readonly.
    ASSERT_EQ(f.ui.messages().size(), 4);
    for (const QString& message : f.ui.messages()) {
        EXPECT_TRUE(message.startsWith(QStringLiteral("info: The changes could not be saved!\n")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("readonly"))) << message.toStdString();
    }
    const Record row = f.profile();
    EXPECT_EQ(row.text(QStringLiteral("company name")), QStringLiteral("Old"));
    EXPECT_EQ(row.text(QStringLiteral("return policy")), QStringLiteral("Old"));
    // The template's values stay: cart type 1 and auto refresh 1.
    EXPECT_EQ(row.text(QStringLiteral("carttype")), QStringLiteral("1"));
    EXPECT_EQ(row.integer(QStringLiteral("auto refresh")), 1);
}

TEST(SettingsSaves, ReadOnlyPathsKeepTheTypedBoxesAndJudgeThemByTheirFolders)
{
    CatalogueFixture f;
    f.makeCatalogReadOnly();
    // catalogReady is cleared, to show that a failed save still sets it from the folders.
    f.state.catalogReady = false;
    f.state.paths.ftpUrl = QStringLiteral("ftp.example.com");
    PathsSettings page;
    page.update(f.state, f.ui);
    ASSERT_EQ(f.ui.messages().size(), 1);
    EXPECT_TRUE(f.ui.messages().first().startsWith(QStringLiteral("info: The changes could not be saved!")));
    EXPECT_EQ(f.state.paths.ftpUrl, QStringLiteral("ftp.example.com"));
    EXPECT_TRUE(f.state.catalogReady) << "the folders named by the boxes exist";
    // The typed FTP URL is kept in the session but not stored.
    EXPECT_EQ(f.profile().text(QStringLiteral("FTP URL")), QString());
}

TEST(SettingsSaves, AMissingCompanyProfileRowIsReportedAndNeverMade)
{
    CatalogueFixture f;
    // Deletes every row of the company profile table.
    f.removeCompanyProfile();
    // A copy of the paths, to check that loading from a missing row leaves them as they were.
    const CatalogPaths before = f.state.paths;
    const QString noRow = QStringLiteral("info: The changes could not be saved!\nThis catalog has no company profile.");

    CompanyPage c;
    c.page.load(f.state, f.ui);
    // With no row, load shows empty boxes.
    EXPECT_EQ(c.page.text(0), QString());
    c.page.setText(0, QStringLiteral("Typed"));
    c.page.update(f.state, f.ui);
    EXPECT_EQ(c.page.text(0), QStringLiteral("Typed"));

    ReturnPolicySettings policy;
    policy.load(f.state, f.ui);
    policy.setText(QStringLiteral("Typed"));
    policy.update(f.state, f.ui);

    PathsSettings paths;
    paths.load(f.state, f.ui);
    EXPECT_EQ(f.state.paths.localImagePath, before.localImagePath) << "the current paths survive the load";
    paths.update(f.state, f.ui);
    // The folders still exist, so the catalogue is ready although nothing was stored.
    EXPECT_TRUE(f.state.catalogReady);

    // Three refusals, one for each page's update, and the pages never insert a new row.
    EXPECT_EQ(f.ui.messages(), (QStringList {noRow, noRow, noRow}));
    EXPECT_EQ(rowCount(f.db(), QStringLiteral("company profile")), 0);
}

} // namespace

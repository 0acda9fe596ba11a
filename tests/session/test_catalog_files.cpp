/*
 * Tests for creating and opening catalogue files through newCatalog and openCatalog, each run on a
 * fresh program directory with a scripted user whose log records every prompt, message, file
 * choice and page switch in order. SetUp opens the directory's config.mdb and turns the session's
 * three signals into hookCalls entries, so a test can check which refreshes ran and in what order.
 * makeCatalog copies template.mdb and writes chosen values into the first company profile row.
 * makeSoundCatalog also creates the three local folders, so that opening the result succeeds.
 * Refused or failed opens are checked to leave the catalogue already in use untouched.
 */
#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/SettingsPage.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {

// The prompt as the log records it, with the box's title in brackets. namePromptTyped is the same
// prompt offered again with the refused text filled in.
const QString namePrompt = QStringLiteral(
    "prompt: Enter the Name of the New Catalog (up to 32 letters, digits, - and _):  [Create New Catalog]");

QString namePromptTyped(const QString& typed)
{
    return namePrompt + QStringLiteral(" typed: ") + typed;
}
const QString tooLong = QStringLiteral("info: File Name too Long!");
const QString copyQuestion = QStringLiteral("ask: Would you like to copy all Style Sheet Images into the Catalog ? ");
const QString pathsMessage = QStringLiteral("info: The paths for this project are invalid, Please correct!");

// Reads the first company profile row, in stored order, from a separate connection to the file.
Record profileOf(const QString& catalogFile)
{
    auto db = Database::open(catalogFile);
    return rowsInStoredOrder(*db, QStringLiteral("company profile")).first();
}

class CatalogFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every catalogue and folder the tests make lands in this fresh directory.
        state.programDir = home.path();
        state.configDb = Database::open(home.file(QStringLiteral("config.mdb")), {QStringLiteral("schemes")});
        // Each settings page switch is logged as "page: N", where N is the SettingsPage index.
        ui.recordPageSwitches(state);
        SessionEvents& events = state.events;
        QObject::connect(
            &events, &SessionEvents::treeNeedsRebuild, [this] { hookCalls << QStringLiteral("refreshTree"); });
        QObject::connect(
            &events, &SessionEvents::parentListsNeedRefill, [this] { hookCalls << QStringLiteral("fillParentLists"); });
        QObject::connect(&events, &SessionEvents::pathsChanged, [this] { hookCalls << QStringLiteral("showPaths"); });
    }

    // A catalogue made from the template whose company profile holds the given values.
    QString makeCatalog(const QString& fileName, const QVariantMap& profile)
    {
        const QString file = home.file(fileName);
        // EXPECT rather than ASSERT, because this helper returns a value. A failed copy is
        // recorded, and the file name is still returned.
        EXPECT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), file));
        auto db = Database::open(file);
        saveRow(*db, QStringLiteral("company profile"),
            rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid, profile);
        return file;
    }

    // A catalogue whose three folders exist, as "Open Catalog" wants them.
    QString makeSoundCatalog(const QString& fileName, const QString& folder)
    {
        // Values are given with final slashes. Start File and auto refresh differ from a new
        // catalogue's defaults, so a test can tell the stored values were loaded.
        const QString base = home.file(folder);
        for (const char* sub : {"/www/", "/loc/", "/loc/images/"})
            EXPECT_TRUE(QDir().mkpath(base + QLatin1String(sub)));
        return makeCatalog(fileName,
            {{QStringLiteral("WWW HTML path"), QString(base + "/www/")},
                {QStringLiteral("Local HTML path"), QString(base + "/loc/")},
                {QStringLiteral("Local image path"), QString(base + "/loc/images/")},
                {QStringLiteral("cgirun path"), QStringLiteral("http://shop.example/cgi/")},
                {QStringLiteral("script path"), QStringLiteral("cart/")},
                {QStringLiteral("image path"), QStringLiteral("pics/")},
                {QStringLiteral("FTP URL"), QStringLiteral("ftp.shop.example")},
                {QStringLiteral("FTP DIR"), QStringLiteral("public_html")},
                {QStringLiteral("Start File"), QStringLiteral("welcome.htm")}, {QStringLiteral("auto refresh"), 1}});
    }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    QStringList hookCalls; // the session's signals, in order
};

TEST_F(CatalogFiles, NewCatalogRefusesALongNameThenCreatesTheCatalogue)
{
    // Thirty-three characters, one more than the 32 the prompt allows.
    const QString tooLongName = QString(33, u'a');
    ui.promptAnswers << tooLongName << QStringLiteral("abcde");
    newCatalog(state, ui);

    // The refused name is offered again for correcting.
    EXPECT_EQ(ui.log,
        (QStringList {namePrompt, tooLong, namePromptTyped(tooLongName), copyQuestion,
            QStringLiteral("plain: Catalog: abcde created.")}));
    const QString base = home.file(QStringLiteral("abcde"));
    // The empty entry checks the catalogue's base folder itself.
    for (const char* folder : {"", "/html_www", "/html_loc", "/html_loc/images", "/html_loc/images/thumbs"})
        EXPECT_TRUE(QFileInfo(base + QLatin1String(folder)).isDir()) << folder;
    // The program directory's vdlogo.jpg is copied into the new image folder.
    EXPECT_EQ(readBytes(base + QStringLiteral("/html_loc/images/vdlogo.jpg")),
        readBytes(home.file(QStringLiteral("vdlogo.jpg"))));

    const Record profile = profileOf(home.file(QStringLiteral("ct_abcde.mdb")));
    EXPECT_EQ(profile.text(QStringLiteral("WWW HTML path")), base + QStringLiteral("/html_www/"));
    EXPECT_EQ(profile.text(QStringLiteral("Local HTML path")), base + QStringLiteral("/html_loc/"));
    EXPECT_EQ(profile.text(QStringLiteral("Local image path")), base + QStringLiteral("/html_loc/images/"));
    // A new catalogue leaves every remote setting empty for the user to fill in.
    for (const char* field : {"cgirun path", "script path", "image path", "FTP URL", "FTP DIR"})
        EXPECT_TRUE(profile.text(QLatin1String(field)).isEmpty()) << field;

    EXPECT_EQ(state.catalogFileName, home.file(QStringLiteral("ct_abcde.mdb")));
    EXPECT_EQ(state.newCatalogName, QStringLiteral("abcde"));
    ASSERT_TRUE(state.catalogDb);
    EXPECT_EQ(state.catalogDb->path(), home.file(QStringLiteral("ct_abcde.mdb")));
    EXPECT_TRUE(state.catalogReady);
    // A new catalogue starts from index.htm.
    EXPECT_EQ(state.startFile, QStringLiteral("index.htm"));
    EXPECT_EQ(state.paths.localImagePath, base + QStringLiteral("/html_loc/images/"));
    EXPECT_EQ(state.paths.wwwHtmlPath, base + QStringLiteral("/html_www/"));
    EXPECT_FALSE(state.carriedScheme.framingStyleSheet1.isEmpty()) << "Toolbar on Top was applied";
    // A new catalogue sends showPaths first. Opening one sends it last.
    EXPECT_EQ(hookCalls,
        (QStringList {QStringLiteral("showPaths"), QStringLiteral("fillParentLists"), QStringLiteral("refreshTree")}));
}

TEST_F(CatalogFiles, NewCatalogTakesFoldersThatExistWithoutComplaint)
{
    const QString images = home.file(QStringLiteral("shop/html_loc/images/"));
    ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("thumbs")));
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("shop/html_www"))));
    // An old logo already sits in the image folder. It ends up replaced by the program directory's
    // copy.
    ASSERT_TRUE(writeBytes(images + QStringLiteral("vdlogo.jpg"), "an old logo"));
    ui.promptAnswers << QStringLiteral("shop");

    newCatalog(state, ui);

    // Folders that already exist raise no questions: only the copy question and the confirmation
    // appear.
    EXPECT_EQ(ui.messages(), (QStringList {copyQuestion, QStringLiteral("plain: Catalog: shop created.")}));
    EXPECT_EQ(readBytes(images + QStringLiteral("vdlogo.jpg")), readBytes(home.file(QStringLiteral("vdlogo.jpg"))));
}

TEST_F(CatalogFiles, NewCatalogTakesALongShopName)
{
    // Exactly 32 characters, the longest name allowed, with both '-' and '_'.
    const QString name = QStringLiteral("maple-pottery_2026-Ateliers-Nord"); // 32 characters
    ui.promptAnswers << name;
    newCatalog(state, ui);
    EXPECT_EQ(ui.messages(),
        (QStringList {copyQuestion, QStringLiteral("plain: Catalog: ") + name + QStringLiteral(" created.")}));
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("ct_") + name + QStringLiteral(".mdb"))));
}

TEST_F(CatalogFiles, NewCatalogRefusesNamesThatAreNotPlainFileNames)
{
    for (const char* name : {"a/b", "a\\b", "../x", "..", ".x", "a:b", "a*", "a?", "a|b", "a<b", "a>b", "a\"b", "a\tb",
             "a\nb", "Maple Pottery", "a.b"}) {
        ScriptedInteraction asked;
        // No second answer is queued, so the repeated prompt is cancelled. The log then holds
        // three lines: the prompt, the refusal and the prompt again with the name filled in.
        asked.promptAnswers << QString::fromLatin1(name); // then the box is cancelled
        newCatalog(state, asked);
        ASSERT_EQ(asked.log.size(), 3) << name;
        EXPECT_TRUE(asked.log[1].startsWith(QLatin1String("info: Invalid Catalog Name!"))) << name;
        EXPECT_EQ(asked.log[2], namePromptTyped(QString::fromLatin1(name))) << name;
    }
    // Only the demo catalogue remains, so none of the refused names made a file.
    EXPECT_EQ(QDir(home.path()).entryList(QStringList {QStringLiteral("ct_*")}, QDir::Files),
        QStringList {QStringLiteral("ct_demo.mdb")});
    // The home's parent holds nothing but home, so "../x" created nothing outside it.
    EXPECT_EQ(QDir(home.file(QStringLiteral(".."))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("home")});
    EXPECT_TRUE(state.catalogFileName.isEmpty());
    EXPECT_TRUE(hookCalls.isEmpty());
}

TEST_F(CatalogFiles, NewCatalogNeverOverwritesAnExistingCatalogue)
{
    const QString existing = makeSoundCatalog(QStringLiteral("ct_shop.mdb"), QStringLiteral("shop"));
    {
        auto db = Database::open(existing);
        addRow(*db, QStringLiteral("Categories"), {{QStringLiteral("category name"), QStringLiteral("Teapots")}});
    }
    // The file's bytes before the attempt, compared afterwards to show it was not even rewritten.
    const QByteArray before = readBytes(existing);
    ui.promptAnswers << QStringLiteral("shop");

    newCatalog(state, ui);

    ASSERT_EQ(ui.log.size(), 3);
    EXPECT_EQ(ui.log[1],
        QStringLiteral("info: Catalog: shop already exists! Open it, or choose another Name for the "
                       "new Catalog."));
    EXPECT_EQ(ui.log[2], namePromptTyped(QStringLiteral("shop")));
    EXPECT_EQ(readBytes(existing), before);
    EXPECT_TRUE(state.catalogFileName.isEmpty());
}

TEST_F(CatalogFiles, CancellingTheNameDoesNothing)
{
    // No answer and an empty answer both count as cancelling. The log then holds only the prompt.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        ScriptedInteraction asked;
        asked.promptAnswers << answer;
        newCatalog(state, asked);
        EXPECT_EQ(asked.log, QStringList {namePrompt});
    }
    EXPECT_TRUE(state.catalogFileName.isEmpty());
    EXPECT_FALSE(state.catalogDb);
    EXPECT_TRUE(hookCalls.isEmpty());
}

TEST_F(CatalogFiles, OpenCatalogMakesTheChosenFileTheCatalogueInUse)
{
    const QString file = makeSoundCatalog(QStringLiteral("ct_shop.mdb"), QStringLiteral("shop"));
    ui.fileAnswers << file;

    openCatalog(state, ui);

    EXPECT_EQ(ui.log,
        (QStringList {QStringLiteral("chooseFile: ") + home.path() + QStringLiteral(" [") + catalogFileFilter
                + QStringLiteral("]"),
            QStringLiteral("page: %1").arg(ItemsCatsPage)}));
    EXPECT_EQ(state.catalogFileName, file);
    ASSERT_TRUE(state.catalogDb);
    EXPECT_EQ(state.catalogDb->path(), file);
    EXPECT_TRUE(state.catalogReady);
    EXPECT_EQ(state.startFile, QStringLiteral("welcome.htm"));
    EXPECT_EQ(state.autoRefresh, 1);
    const QString base = home.file(QStringLiteral("shop"));
    EXPECT_EQ(state.paths.wwwHtmlPath, base + QStringLiteral("/www/"));
    EXPECT_EQ(state.paths.localHtmlPath, base + QStringLiteral("/loc/"));
    EXPECT_EQ(state.paths.localImagePath, base + QStringLiteral("/loc/images/"));
    EXPECT_EQ(state.paths.cartPath, QStringLiteral("http://shop.example/cgi/"));
    EXPECT_EQ(state.paths.scriptPath, QStringLiteral("cart/"));
    EXPECT_EQ(state.paths.imageUrl, QStringLiteral("pics/"));
    EXPECT_EQ(state.paths.ftpUrl, QStringLiteral("ftp.shop.example"));
    EXPECT_EQ(state.paths.ftpDir, QStringLiteral("public_html"));
    // On opening, the lists and tree are refilled before the paths are shown. This is the reverse
    // of newCatalog's order.
    EXPECT_EQ(hookCalls,
        (QStringList {QStringLiteral("fillParentLists"), QStringLiteral("refreshTree"), QStringLiteral("showPaths")}));
}

TEST_F(CatalogFiles, CancellingTheFileChoiceLeavesTheCatalogueInUse)
{
    const QString file = makeSoundCatalog(QStringLiteral("ct_shop.mdb"), QStringLiteral("shop"));
    ui.fileAnswers << file;
    openCatalog(state, ui);
    const Database* inUse = state.catalogDb.get();
    const CatalogPaths paths = state.paths;
    hookCalls.clear();

    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        ScriptedInteraction asked;
        asked.fileAnswers << answer;
        openCatalog(state, asked);
        // The one log line is the file choice itself.
        EXPECT_EQ(asked.log.size(), 1);
    }
    EXPECT_EQ(state.catalogDb.get(), inUse);
    EXPECT_EQ(state.catalogFileName, file);
    EXPECT_EQ(state.paths.localImagePath, paths.localImagePath);
    EXPECT_EQ(state.paths.ftpDir, paths.ftpDir);
    EXPECT_TRUE(hookCalls.isEmpty());
}

TEST_F(CatalogFiles, OpeningACatalogueWithoutItsImageFolderSendsTheUserToThePaths)
{
    const QString file = makeSoundCatalog(QStringLiteral("ct_shop.mdb"), QStringLiteral("shop"));
    ASSERT_TRUE(QDir(home.file(QStringLiteral("shop/loc/images"))).removeRecursively());
    // Values set beforehand make it visible that an open which fails the folder check does not
    // load Start File or auto refresh.
    state.startFile = QStringLiteral("before.htm");
    state.autoRefresh = 7;
    state.catalogReady = true;
    ui.fileAnswers << file;

    openCatalog(state, ui);

    EXPECT_EQ(ui.messages(), QStringList {pathsMessage});
    // After the message the Paths page is shown, so the user can correct them.
    EXPECT_EQ(ui.log.last(), QStringLiteral("page: %1").arg(PathsPage));
    EXPECT_FALSE(state.catalogReady);
    EXPECT_EQ(state.catalogFileName, file);
    EXPECT_EQ(state.startFile, QStringLiteral("before.htm"));
    EXPECT_EQ(state.autoRefresh, 7);
    // The file and its paths are taken, but the catalogue is not ready for use.
    EXPECT_EQ(state.paths.localImagePath, home.file(QStringLiteral("shop/loc/images/")))
        << "the stored values are shown for correcting";
}

TEST_F(CatalogFiles, OpeningAnEmptyPathIsAnInvalidPath)
{
    // Only WWW HTML path is emptied. An empty folder fails the same check as a missing one.
    const QString file = makeCatalog(QStringLiteral("ct_new.mdb"), {{QStringLiteral("WWW HTML path"), QString()}});
    ui.fileAnswers << file;
    openCatalog(state, ui);
    EXPECT_EQ(ui.messages(), QStringList {pathsMessage});
    EXPECT_FALSE(state.catalogReady);
}

TEST_F(CatalogFiles, AFileThatIsNotACatalogueIsReportedAndNothingIsLost)
{
    const QString inUseFile = makeSoundCatalog(QStringLiteral("ct_shop.mdb"), QStringLiteral("shop"));
    ui.fileAnswers << inUseFile;
    openCatalog(state, ui);
    const Database* inUse = state.catalogDb.get();
    ASSERT_TRUE(writeBytes(home.file(QStringLiteral("ct_junk.mdb")), QByteArray(8192, 'x')));

    // Three failures: a file of junk bytes, the config database, which is not a catalogue, and a
    // file that does not exist.
    for (const QString& chosen : {home.file(QStringLiteral("ct_junk.mdb")), home.file(QStringLiteral("config.mdb")),
             home.file(QStringLiteral("ct_gone.mdb"))}) {
        ScriptedInteraction asked;
        asked.fileAnswers << chosen;
        openCatalog(state, asked);
        ASSERT_EQ(asked.messages().size(), 1) << chosen.toStdString();
        EXPECT_TRUE(asked.messages().first().startsWith(
            QStringLiteral("info: Cannot open the catalog ") + chosen + QStringLiteral(": ")))
            << asked.messages().first().toStdString();
        EXPECT_EQ(state.catalogDb.get(), inUse);
        EXPECT_EQ(state.catalogFileName, inUseFile);
        EXPECT_TRUE(state.catalogReady);
        EXPECT_EQ(state.startFile, QStringLiteral("welcome.htm"));
    }
    // The refused file is left exactly as it was.
    EXPECT_EQ(readBytes(home.file(QStringLiteral("ct_junk.mdb"))), QByteArray(8192, 'x'));
}

// SQLite reads a quoted name that matches no column as a text: a catalogue missing a column the program uses would
// be read wrongly everywhere. Such a file is refused, naming what is missing.
TEST_F(CatalogFiles, ACatalogueMissingATableOrColumnIsRefusedNamingIt)
{
    const QString inUseFile = makeSoundCatalog(QStringLiteral("ct_shop.mdb"), QStringLiteral("shop"));
    ui.fileAnswers << inUseFile;
    openCatalog(state, ui);
    const Database* inUse = state.catalogDb.get();

    struct Damage
    {
        const char* sql;
        QStringList named;
    };
    // Each entry damages a fresh copy one way: a dropped column, a dropped quoted column, a
    // renamed column, so the name with two blanks no longer exists, and a dropped table.
    const Damage damages[] = {
        {"ALTER TABLE Items DROP COLUMN pointer", {QStringLiteral("Items"), QStringLiteral("pointer")}},
        {"ALTER TABLE \"company profile\" DROP COLUMN \"Local image path\"",
            {QStringLiteral("company profile"), QStringLiteral("Local image path")}},
        {"ALTER TABLE Categories RENAME COLUMN \"foreground  color\" TO \"foreground color\"",
            {QStringLiteral("Categories"), QStringLiteral("foreground  color")}},
        {"DROP TABLE fields", {QStringLiteral("fields")}},
    };
    int n = 0;
    for (const Damage& damage : damages) {
        // n gives each damage its own file and folder, so no damage carries over into the next
        // case.
        const QString file = makeSoundCatalog(QStringLiteral("ct_d%1.mdb").arg(n), QStringLiteral("d%1").arg(n));
        ++n;
        Database::open(file)->run(QLatin1String(damage.sql));
        ScriptedInteraction asked;
        asked.fileAnswers << file;
        openCatalog(state, asked);
        ASSERT_EQ(asked.messages().size(), 1) << damage.sql;
        const QString message = asked.messages().first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("info: Cannot open the catalog ") + file)) << damage.sql;
        for (const QString& name : damage.named)
            EXPECT_TRUE(message.contains(QLatin1Char('\'') + name + QLatin1Char('\''))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("Repair"))) << "repair rebuilds rows, not tables";
        EXPECT_EQ(state.catalogDb.get(), inUse);
        EXPECT_EQ(state.catalogFileName, inUseFile);
    }
}

TEST_F(CatalogFiles, AStoredFolderWithoutItsFinalSlashIsOpenedWithIt)
{
    const QString file = makeSoundCatalog(QStringLiteral("ct_shop.mdb"), QStringLiteral("shop"));
    const QString base = home.file(QStringLiteral("shop"));
    {
        auto db = Database::open(file);
        // The folders are stored without their final '/'. Opening adds it back, and they still
        // count as valid.
        saveRow(*db, QStringLiteral("company profile"),
            rowsInStoredOrder(*db, QStringLiteral("company profile")).first().rowid,
            {{QStringLiteral("WWW HTML path"), QString(base + "/www")},
                {QStringLiteral("Local HTML path"), QString(base + "/loc")},
                {QStringLiteral("Local image path"), QString(base + "/loc/images")}});
    }
    ui.fileAnswers << file;
    openCatalog(state, ui);
    EXPECT_TRUE(state.catalogReady);
    EXPECT_EQ(state.paths.wwwHtmlPath, base + QStringLiteral("/www/"));
    EXPECT_EQ(state.paths.localHtmlPath, base + QStringLiteral("/loc/"));
    EXPECT_EQ(state.paths.localImagePath, base + QStringLiteral("/loc/images/"));
}

} // namespace

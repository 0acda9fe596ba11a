/*
 * Exercises program start-up end to end against a throwaway program directory. Each test builds a
 * TestHome, runs start-up through start(), and then inspects three things: the AppState, the
 * scripted interaction's log, and the files on disk. Started bundles the state, the scripted UI
 * and the lists that signal handlers fill, so a test can check which windows appeared and in what
 * order. The tests cover the first-run set-up driven by 1st.dat, reopening the last catalogue from
 * a note file, broken config, the catalogue guard, seeding the program directory and rewriting
 * scheme style-sheet paths. Several tests start twice in one home to show what a first start
 * leaves for the next.
 */
#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/CatalogGuard.h"
#include "session/FirstRun.h"
#include "session/LastCatalog.h"
#include "session/ProgramDirectory.h"
#include "session/Startup.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Exact message, prefix included, that the scripted interaction records when the first-run set-up
// ends with no failed copy; tests compare whole message lists against it, so the wording must
// match character for character.
const QString congratulations = QStringLiteral("info: CONGRATULATIONS! YOU ARE NOW READY TO USE VENDRA!");

// Creates the parent folders first, so tests can write into folders such as src/ or styles/ that
// do not exist yet. On a failed open, ASSERT_TRUE only returns from this helper: the failure is
// recorded but the calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// the same; tests that must tell them apart also check QFile::exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything one start-up leaves behind for inspection. The handlers connected in start() capture
// this object by reference, so it must outlive every signal emission and must not be copied or
// moved after start() has run.
struct Started
{
    AppState state;
    ScriptedInteraction ui;
    QStringList schemeList;
    QStringList shipClasses;
    // Ordered record of the welcome, close welcome and main window signals, so tests check both
    // which windows appeared and the order they came in.
    QStringList windowSteps;
    // Result of startUp; false when start-up stopped, as with a missing or broken config.
    bool ok = false;
};

// Connects every observer before calling startUp, because signals emitted during start-up are not
// replayed; connecting afterwards would leave the lists empty. The program directory is the test
// home, so the start reads and writes inside it.
void start(const TestHome& home, Started& s)
{
    s.state.programDir = home.path();
    // Makes page switches appear in ui.log as entries such as "page: 0", which the guard tests
    // compare against.
    s.ui.recordPageSwitches(s.state);
    SessionEvents* events = &s.state.events;
    QObject::connect(
        events, &SessionEvents::schemeListChanged, [&](const QStringList& names) { s.schemeList = names; });
    QObject::connect(
        events, &SessionEvents::shipClassesListed, [&](const QStringList& entries) { s.shipClasses = entries; });
    QObject::connect(events, &SessionEvents::firstRunSetupStarted, [&] { s.windowSteps << QStringLiteral("welcome"); });
    QObject::connect(
        events, &SessionEvents::firstRunSetupFinished, [&] { s.windowSteps << QStringLiteral("close welcome"); });
    QObject::connect(events, &SessionEvents::startupFinished, [&] { s.windowSteps << QStringLiteral("main window"); });
    s.ok = startUp(s.state, s.ui);
}

// 1st.dat is the install list. Its presence starts the welcome set-up, and a set-up without failed
// copies deletes it. That is why the second start in the same home shows only the main window and
// opens no catalogue.
TEST(Startup, FirstRunInstallsTheDemoAndASecondStartDoesNot)
{
    TestHome home;
    ASSERT_TRUE(QFile::exists(home.file(QStringLiteral("1st.dat"))));
    {
        Started s;
        start(home, s);
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.ui.messages(), QStringList {congratulations});
        EXPECT_EQ(s.windowSteps, (QStringList {"welcome", "close welcome", "main window"}));
        EXPECT_EQ(s.ui.busyDepth, 0);
        EXPECT_EQ(s.state.catalogFileName, QStringLiteral("ct_demo.mdb"));
        EXPECT_EQ(s.state.newCatalogName, QStringLiteral("demo"));
        EXPECT_TRUE(s.state.catalogReady);
        ASSERT_TRUE(s.state.catalogDb);
        EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("1st.dat"))));
        EXPECT_TRUE(s.schemeList.contains(QStringLiteral("Toolbar on Top")));
        // The demo reports ten ship classes, from " 1" to " 10", each with a leading blank.
        EXPECT_EQ(s.shipClasses.size(), 10);
        EXPECT_EQ(s.shipClasses.first(), QStringLiteral(" 1"));
        EXPECT_EQ(s.shipClasses.last(), QStringLiteral(" 10"));

        const Record profile = rowsInStoredOrder(*s.state.catalogDb, QStringLiteral("company profile")).first();
        // The demo's local paths in the company profile are rebuilt under the program directory,
        // each ending in a slash, while the remote fields checked below are left empty.
        EXPECT_EQ(profile.text(QStringLiteral("WWW HTML path")), home.path() + QStringLiteral("demo/html_www/"));
        EXPECT_EQ(profile.text(QStringLiteral("Local HTML path")), home.path() + QStringLiteral("demo/html_loc/"));
        EXPECT_EQ(
            profile.text(QStringLiteral("Local image path")), home.path() + QStringLiteral("demo/html_loc/images/"));
        for (const char* field : {"cgirun path", "script path", "image path", "FTP URL", "FTP DIR"})
            EXPECT_EQ(profile.text(QLatin1String(field)), QString()) << field;
        // The session paths mirror the profile, so later code can use state.paths without reading
        // the catalogue again.
        EXPECT_EQ(s.state.paths.localImagePath, profile.text(QStringLiteral("Local image path")));
        EXPECT_EQ(s.state.paths.localHtmlPath, profile.text(QStringLiteral("Local HTML path")));
        EXPECT_EQ(s.state.startFile, QStringLiteral("index.htm"));

        for (const char* dir : {"styles/home", "styles/images", "styles/cats", "styles/items", "styles/coinfo",
                 "styles/search", "styles/toolbars", "styles/framing", "demo/html_www", "demo/html_loc/images/thumbs"})
            EXPECT_TRUE(QDir(home.file(QLatin1String(dir))).exists()) << dir;

        // Every scheme's style sheets now name existing files in the program directory's style folders.
        for (const Record& scheme : rowsInStoredOrder(*s.state.configDb, QStringLiteral("schemes"))) {
            for (const char* field : {"home style sheet", "item style sheet", "category style sheet",
                     "coinfo style sheet", "toolbar style sheet", "framing style sheet 1", "framing style sheet 2"}) {
                const QString path = scheme.text(QLatin1String(field));
                EXPECT_TRUE(path.startsWith(home.path() + QStringLiteral("styles/"))) << field << path.toStdString();
                EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            }
        }
        // The demo's pictures arrived below its local image folder.
        const QStringList pictures = QDir(home.file(QStringLiteral("demo/html_loc/images"))).entryList({"*.jpg"});
        // At least 24 pictures, not an exact count.
        EXPECT_GE(pictures.size(), 24);
    }
    // Second start in the same home: 1st.dat is gone, so there is no welcome, no message and no
    // catalogue opened on its own.
    Started again;
    start(home, again);
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.ui.messages().isEmpty());
    EXPECT_TRUE(again.state.catalogFileName.isEmpty());
    EXPECT_EQ(again.windowSteps, QStringList {"main window"});
}

TEST(Startup, WithoutInstallListNoCatalogueIsInUse)
{
    TestHome home;
    // Without 1st.dat there is no set-up and no catalogue, and the only logged event is the switch
    // to page 0. Each of the three NoCatalog texts is then passed to catalogGuard, which refuses
    // and shows exactly that text behind the info: prefix.
    QFile::remove(home.file(QStringLiteral("1st.dat")));
    Started s;
    start(home, s);
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.state.catalogFileName.isEmpty());
    EXPECT_EQ(s.ui.log, QStringList {"page: 0"});
    for (const QString& message : {NoCatalog::selectFirst, NoCatalog::selectOrCreate, NoCatalog::openOrCreate}) {
        // Cleared on every pass so each message is compared on its own.
        s.ui.log.clear();
        EXPECT_FALSE(catalogGuard(s.state, s.ui, message));
        EXPECT_EQ(s.ui.log, QStringList {QStringLiteral("info: ") + message});
    }
}

// The first block opens the demo through the install and stores the note with rememberCatalog. The
// note is a separate file named lastCatalogFileName, holding the absolute catalogue path followed
// by CRLF, and the catalogue bytes stay unchanged. Each case below then rewrites the note and
// starts again.
TEST(LastCatalog, TheNextStartReopensTheCatalogueLastInUseWhileItStillOpens)
{
    TestHome home;
    const QString demo = home.file(QStringLiteral("ct_demo.mdb"));
    {
        Started first;
        start(home, first);
        ASSERT_EQ(first.state.catalogFileName, QStringLiteral("ct_demo.mdb"));
        const QByteArray catalogue = readFile(demo);
        rememberCatalog(first.state);
        EXPECT_EQ(readFile(demo), catalogue) << "the note is kept beside the catalogue, not in it";
    }
    EXPECT_EQ(readFile(home.file(lastCatalogFileName)), demo.toUtf8() + "\r\n");

    const QString junk = home.file(QStringLiteral("ct_junk.mdb"));
    writeFile(junk, "no database");
    struct Case
    {
        const char* name;
        QByteArray note; // empty: no note at all
        bool opens;
    };
    // Only a note naming the demo opens. A missing note, a path that no longer exists, a file that
    // is not a database and a folder all give false.
    const Case cases[] = {
        {"the demo", demo.toUtf8() + "\r\n", true},
        {"no note", {}, false},
        {"a catalogue that has gone", home.file(QStringLiteral("ct_gone.mdb")).toUtf8(), false},
        {"a file that is no catalogue", junk.toUtf8(), false},
        {"a folder", home.path().toUtf8(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so the "no note" case really has none and no case inherits the previous
        // note.
        QFile::remove(home.file(lastCatalogFileName));
        if (!c.note.isEmpty())
            writeFile(home.file(lastCatalogFileName), c.note);
        Started s;
        start(home, s);
        // 1st.dat was consumed by the first start, so start-up itself opens nothing here; a
        // catalogue can only come from reopenLastCatalog.
        ASSERT_TRUE(s.state.catalogFileName.isEmpty());
        s.ui.log.clear();
        EXPECT_EQ(reopenLastCatalog(s.state, s.ui), c.opens);
        // Failure is silent: none of the rejected notes produces a message.
        EXPECT_TRUE(s.ui.messages().isEmpty()) << qPrintable(s.ui.messages().join(u'|'));
        EXPECT_EQ(s.state.catalogFileName, c.opens ? demo : QString());
        EXPECT_EQ(bool(s.state.catalogDb), c.opens);
        EXPECT_EQ(s.state.catalogReady, c.opens);
        // Paths are filled only when the catalogue opens, and stay empty otherwise.
        EXPECT_EQ(s.state.paths.localHtmlPath, c.opens ? home.path() + QStringLiteral("demo/html_loc/") : QString());
    }
}

// The note is the program's own: a link put in its place is replaced, never written through, and a pipe there
// is not waited on.
TEST(LastCatalog, ALinkOrAPipeInPlaceOfTheNoteIsNotFollowed)
{
    // A symlink to elsewhere.txt stands where the note goes. After rememberCatalog, the target
    // keeps its text and the link has been replaced by a regular file holding the note.
    TestHome home;
    const QString note = home.file(lastCatalogFileName);
    const QString elsewhere = home.file(QStringLiteral("elsewhere.txt"));
    writeFile(elsewhere, "not the program's");
    ASSERT_TRUE(QFile::link(elsewhere, note));
    Started s;
    start(home, s);
    rememberCatalog(s.state);
    EXPECT_EQ(readFile(elsewhere), QByteArray("not the program's"));
    EXPECT_FALSE(QFileInfo(note).isSymLink());
    EXPECT_EQ(readFile(note), home.file(QStringLiteral("ct_demo.mdb")).toUtf8() + "\r\n");

    QFile::remove(note);
    // A FIFO in place of the note. Opening a FIFO for reading blocks until a writer appears, so an
    // ordinary open would hang the test; reopenLastCatalog must return false instead.
    ASSERT_EQ(mkfifo(QFile::encodeName(note).constData(), 0600), 0);
    Started again;
    start(home, again);
    // Makes sure no catalogue is set before reopening, so the result depends on the note alone.
    again.state.catalogFileName.clear();
    EXPECT_FALSE(reopenLastCatalog(again.state, again.ui));
}

TEST(Startup, MissingOrBrokenConfigShowsTheEngineTextAndStops)
{
    // Runs twice: once with no config.mdb and once with plain text in its place. The default
    // QByteArray is null and writes nothing. The check is isNull, not isEmpty, so an empty but
    // non-null array would still write an empty file.
    for (const QByteArray& content : {QByteArray(), QByteArray("not a database at all, just text")}) {
        TestHome home(TestHome::Empty);
        QDir().mkpath(home.path());
        if (!content.isNull())
            writeFile(home.file(QStringLiteral("config.mdb")), content);
        Started s;
        start(home, s);
        EXPECT_FALSE(s.ok);
        ASSERT_EQ(s.ui.messages().size(), 1);
        // The single message must carry text after the info: prefix, that is the database engine's
        // own error, not a bare prefix.
        EXPECT_FALSE(s.ui.messages().first().trimmed() == QStringLiteral("info:"));
        // Any busy indicator raised during the failed start has been lowered again.
        EXPECT_EQ(s.ui.busyDepth, 0);
        EXPECT_TRUE(s.windowSteps.isEmpty());
    }
}

// A named catalogue with catalogReady false counts as invalid paths: the guard switches page
// first, then shows invalidPathsMessage, and refuses. With catalogReady true it passes without
// logging anything.
TEST(CatalogGuard, InvalidPathsSendTheUserToThePathsPage)
{
    AppState state;
    ScriptedInteraction ui;
    ui.recordPageSwitches(state);
    state.catalogFileName = QStringLiteral("/x/ct_a.mdb");
    state.catalogReady = false;
    EXPECT_FALSE(catalogGuard(state, ui, NoCatalog::selectFirst));
    EXPECT_EQ(ui.log, (QStringList {"page: 6", QStringLiteral("info: ") + invalidPathsMessage}));
    ui.log.clear();
    state.catalogReady = true;
    EXPECT_TRUE(catalogGuard(state, ui, NoCatalog::selectFirst));
    EXPECT_TRUE(ui.log.isEmpty());
}

// Removes the shipped 1st.dat and lays down src/one.txt and src/two.txt, so each test supplies its
// own install list through runWith. Each list record is source, target and base, with or without
// double quotes.
class FirstRunCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(home.file(QStringLiteral("1st.dat")));
        writeFile(home.file(QStringLiteral("src/one.txt")), "one");
        writeFile(home.file(QStringLiteral("src/two.txt")), "two");
    }

    void runWith(const QByteArray& list)
    {
        writeFile(home.file(QStringLiteral("1st.dat")), list);
        // Starts once; s is a fixture member, so the test can inspect it after runWith returns.
        start(home, s);
        ASSERT_TRUE(s.ok);
    }

    TestHome home;
    Started s;
};

// Only lowercase appdir places the target under the program directory. APPDIR and any other word
// place it under demo/, so b.txt and c.txt land in demo/html_loc/. Unquoted fields give the same
// result as quoted ones.
TEST_F(FirstRunCopies, BaseSelectorIsComparedExactly)
{
    runWith("\"src/one.txt\",\"/styles/a.txt\",\"appdir\"\r\n"
            "\"src/two.txt\",\"/html_loc/b.txt\",\"APPDIR\"\r\n"
            "src/two.txt,/html_loc/c.txt,whatever\r\n");
    EXPECT_EQ(readFile(home.file(QStringLiteral("styles/a.txt"))), "one");
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("html_loc/b.txt"))));
    EXPECT_EQ(readFile(home.file(QStringLiteral("demo/html_loc/b.txt"))), "two");
    EXPECT_EQ(readFile(home.file(QStringLiteral("demo/html_loc/c.txt"))), "two");
    EXPECT_EQ(s.ui.messages(), QStringList {congratulations});
}

// Records that cannot be read are skipped one by one; each copy that fails is reported, and 1st.dat stays so that
// the next start does the set-up again.
TEST_F(FirstRunCopies, MalformedRecordsAreSkippedOneByOneAndFailedCopiesReported)
{
    // Trace of the list: the missing source fails and is reported; the blank line is skipped;
    // one.txt overwrites styles/old.txt; the copy into a missing folder fails and is reported; the
    // record with an unclosed quote and the last record with only two fields are skipped
    // unreported. Two failures give one report, no congratulations, and 1st.dat kept byte for
    // byte.
    writeFile(home.file(QStringLiteral("styles/old.txt")), "old");
    const QByteArray list = "\"src/missing.txt\",\"/styles/m.txt\",\"appdir\"\r\n"
                            "\r\n"
                            "\"src/one.txt\",\"/styles/old.txt\",\"appdir\"\r\n" // overwrites
                            "\"src/two.txt\",\"/no/such/folder/t.txt\",\"appdir\"\r\n"
                            "\"src/two.txt\",\"/styles/unterminated.txt,appdir\r\n"
                            "\"src/two.txt\",\"/styles/two.txt\"";
    runWith(list);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("styles/m.txt"))));
    EXPECT_EQ(readFile(home.file(QStringLiteral("styles/old.txt"))), "one");
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("styles/two.txt"))));
    EXPECT_EQ(readFile(home.file(QStringLiteral("1st.dat"))), list) << "kept for the next start";
    ASSERT_EQ(s.ui.messages().size(), 1);
    const QString report = s.ui.messages().first();
    EXPECT_TRUE(report.contains(home.file(QStringLiteral("styles/m.txt")))) << report.toStdString();
    EXPECT_TRUE(report.contains(home.file(QStringLiteral("no/such/folder/t.txt")))) << report.toStdString();
    // Overwriting an existing file is not a failure, so old.txt stays out of the report.
    EXPECT_FALSE(report.contains(QStringLiteral("old.txt"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("CONGRATULATIONS")));
}

// The first start fails one copy and keeps 1st.dat. Once the missing source exists, the second
// start replays the whole list: it copies both files, congratulates, removes 1st.dat and opens the
// demo.
TEST_F(FirstRunCopies, TheNextStartFinishesASetUpWhoseCopiesFailed)
{
    const QByteArray list = "src/missing.txt,/styles/m.txt,appdir\r\nsrc/one.txt,/styles/a.txt,appdir\r\n";
    runWith(list);
    ASSERT_EQ(s.ui.messages().size(), 1);
    EXPECT_TRUE(s.ui.messages().first().contains(home.file(QStringLiteral("styles/m.txt"))));
    EXPECT_EQ(readFile(home.file(QStringLiteral("1st.dat"))), list);

    writeFile(home.file(QStringLiteral("src/missing.txt")), "found");
    Started again;
    start(home, again);
    EXPECT_EQ(again.ui.messages(), QStringList {congratulations});
    EXPECT_EQ(readFile(home.file(QStringLiteral("styles/m.txt"))), "found");
    EXPECT_EQ(readFile(home.file(QStringLiteral("styles/a.txt"))), "one");
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("1st.dat"))));
    EXPECT_TRUE(again.state.catalogDb);
}

// The program directory is filled from the shipped data on the first start. A filling that stopped half-way (the
// program was killed, the disk filled) is done again in full at the next start instead of counting as done.
TEST(ProgramDirectory, ASeedingStoppedHalfWayIsDoneAgainInFull)
{
    // seedProgramDir copies the shipped tree into target. A dangling symlink among the images
    // makes the first attempt fail with an error text. After the link is removed, the second
    // attempt must yield exactly the shipped tree, showing that a half-filled target does not
    // count as seeded.
    QTemporaryDir dir;
    const QString shipped = dir.filePath(QStringLiteral("shipped/"));
    const QString target = dir.filePath(QStringLiteral("home/"));
    writeFile(shipped + QStringLiteral("config.mdb"), "config");
    writeFile(shipped + QStringLiteral("styles/home/home.sty"), "sheet");
    for (int i = 0; i < 100; ++i)
        writeFile(shipped + QStringLiteral("demo/images/%1.jpg").arg(i), "picture");
    // A file that cannot be copied stops the filling part way.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("nowhere")), shipped + QStringLiteral("demo/images/broken.jpg")));

    QString error;
    EXPECT_FALSE(seedProgramDir(target, shipped, &error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(QFile::remove(shipped + QStringLiteral("demo/images/broken.jpg")));
    error.clear();
    EXPECT_TRUE(seedProgramDir(target, shipped, &error)) << error.toStdString();
    EXPECT_EQ(readFile(target + QStringLiteral("config.mdb")), "config");
    EXPECT_EQ(readFile(target + QStringLiteral("styles/home/home.sty")), "sheet");
    EXPECT_EQ(QDir(target + QStringLiteral("demo/images")).entryList(QDir::Files).size(), 100);
    // Hidden entries are listed too, so any scratch or marker file left by the filling would show
    // up here.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList {QStringLiteral("config.mdb"), QStringLiteral("demo"), QStringLiteral("styles")}))
        << "nothing of the filling is left over";

    // A folder that already holds the user's things is never filled again.
    writeFile(target + QStringLiteral("config.mdb"), "the user's schemes");
    // Reported as success, not as an error.
    EXPECT_TRUE(seedProgramDir(target, shipped, &error));
    EXPECT_EQ(readFile(target + QStringLiteral("config.mdb")), "the user's schemes");
}

// The demo catalogue is replaced by text, so opening it fails; the install copies still run, but
// no catalogue is left in use.
TEST_F(FirstRunCopies, AnUnreadableDemoCatalogueLeavesNoCatalogueInUse)
{
    QFile::remove(home.file(QStringLiteral("ct_demo.mdb")));
    writeFile(home.file(QStringLiteral("ct_demo.mdb")), "garbage");
    runWith("src/one.txt,/styles/a.txt,appdir");
    EXPECT_TRUE(s.state.catalogFileName.isEmpty());
    EXPECT_FALSE(s.state.catalogDb);
    EXPECT_EQ(readFile(home.file(QStringLiteral("styles/a.txt"))), "one");
}

// Only the file name is kept: tb.sty and f2.sty move into the style folder matching their field. A
// value ending in a slash has no file name and stays as it is, an empty value stays empty, and a
// field never set stays null.
TEST(SchemePaths, StyleSheetsMoveToTheProgramDirectoryKeepingTheirNames)
{
    TestHome home;
    AppState state;
    state.programDir = home.path();
    state.configDb = Database::open(home.file(QStringLiteral("config.mdb")));
    state.configDb->run(QStringLiteral("DELETE FROM schemes"));
    addRow(*state.configDb, QStringLiteral("schemes"),
        {{QStringLiteral("scheme name"), QStringLiteral("S")},
            {QStringLiteral("toolbar style sheet"), QStringLiteral("/somewhere/else/tb.sty")},
            {QStringLiteral("home style sheet"), QStringLiteral("/ends/with/")},
            {QStringLiteral("item style sheet"), QString()},
            {QStringLiteral("framing style sheet 2"), QStringLiteral("f2.sty")}});
    fixSchemeStyleSheetPaths(state);
    const Record r = rowsInStoredOrder(*state.configDb, QStringLiteral("schemes")).first();
    EXPECT_EQ(r.text(QStringLiteral("toolbar style sheet")), home.path() + QStringLiteral("styles/toolbars/tb.sty"));
    EXPECT_EQ(r.text(QStringLiteral("framing style sheet 2")), home.path() + QStringLiteral("styles/framing/f2.sty"));
    EXPECT_EQ(r.text(QStringLiteral("home style sheet")), QStringLiteral("/ends/with/"));
    EXPECT_EQ(r.text(QStringLiteral("item style sheet")), QString());
    EXPECT_TRUE(r.value(QStringLiteral("category style sheet")).isNull());
}

} // namespace

/*
 * Runs the page generator end to end against the demo catalogue that a first start installs in a
 * scratch home, and checks each run's outcome (Created, Refused or Aborted), the messages and
 * status lines the scripted interaction records, and the files left in the local or WWW folder.
 * The fixture's run helper calls begin, chooseTarget, write and end in that order, and keeps the
 * run in a member so a status callback can stop it part way. generate is driven separately through
 * its signals. What one run leaves in AppState is read back through generationCarryOver, so later
 * runs in the same test start from it. Several tests make a good run first, keep its bytes, then
 * break a folder, file or table and check that every file left matches those bytes exactly.
 */
#include "generator/GenerationCarryOver.h"
#include "generator/GenerationRun.h"
#include "session/AppState.h"
#include "session/Startup.h"
#include "store/Tables.h"
#include "support/DamagedCatalog.h"
#include "support/FifoFeeder.h"
#include "support/QtPrint.h"
#include "support/ScratchMount.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The demo catalogue, installed by a first start, ready for a run.
class GenerationRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pins the default locale, so any locale-dependent text the run produces is the same on
        // every machine the test runs on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Pointing the program folder at the scratch home makes startUp install the demo catalogue
        // there, away from any real data.
        state.programDir = home.path();
        ScriptedInteraction startUi;
        // No answers are queued for this start, so it must finish without asking anything.
        ASSERT_TRUE(startUp(state, startUi));
        ASSERT_TRUE(state.catalogDb);
        // Reads the folder paths from the same first profile row that setProfile changes later.
        // Changes made after SetUp reach the run only through the profile, not through
        // state.paths.
        const Record profile = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile")).first();
        state.paths.localHtmlPath = profile.text(QStringLiteral("Local HTML path"));
        state.paths.localImagePath = profile.text(QStringLiteral("Local image path"));
        state.paths.wwwHtmlPath = profile.text(QStringLiteral("WWW HTML path"));
        // The stored folders end in a separator: the helpers below append file names directly, as
        // in localDir + "index.htm".
        localDir = state.paths.localHtmlPath;
        wwwDir = state.paths.wwwHtmlPath;
    }

    // The steps of GO without the window's part; the run stays in `generation` for the test to stop.
    GenerationOutcome run(GenerationChoices choices = {})
    {
        // Answers the one include-items question a run asks. A run that needs no answer leaves
        // this in the queue.
        ui.answers.enqueue(true);
        // Each call replaces the previous run. The new run is built from state, so it starts from
        // what the last run carried over.
        generation = std::make_unique<GenerationRun>(state, ui);
        generation->begin();
        generation->chooseTarget(choices);
        const GenerationOutcome outcome = generation->write(choices);
        generation->end();
        return outcome;
    }
    // The context and page map that the most recent run left in state. Tests read them after end()
    // has been called.
    GenerationCarryOver& last() { return generationCarryOver(state); }

    // Lists plain files only, sorted by name. A folder put in a page's place is therefore not
    // listed.
    QStringList written(const QString& dir) const { return QDir(dir).entryList(QDir::Files, QDir::Name); }

    // Changes the profile row in the catalogue. The next run picks up the change.
    void setProfile(const QString& field, const QVariant& value)
    {
        const qint64 row = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile")).first().rowid;
        saveRow(*state.catalogDb, QStringLiteral("company profile"), row, {{field, value}});
    }

    // Every file of the folder by name with its bytes.
    QHash<QString, QByteArray> contents(const QString& dir) const
    {
        // Keys are bare file names, so two snapshots of the same folder compare name by name.
        QHash<QString, QByteArray> out;
        for (const QString& name : written(dir))
            out.insert(name, readBytes(dir + name));
        return out;
    }

    // Leaves the folder present but empty, so a run writes into an existing folder and starts from
    // nothing.
    void emptyFolder(const QString& dir) const
    {
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
    }

    // What a run left behind: each file there is whole, byte for byte what a good run writes.
    void expectOnlyCompleteFiles(const QHash<QString, QByteArray>& good, const char* what) const
    {
        // Only files that are present are checked. A run that stopped may leave fewer files, but
        // never a file with other bytes or one a good run does not write.
        for (const QString& name : written(localDir)) {
            EXPECT_TRUE(good.contains(name)) << what << ": " << name.toStdString();
            EXPECT_EQ(readBytes(localDir + name), good.value(name)) << what << ": " << name.toStdString();
        }
    }

    // A scratch home for the program folder and its copy of the catalogue.
    TestHome home;
    AppState state;
    // Records every status, message, beep and browser request in its log, answers questions from
    // its queue, and counts open busy spans in busyDepth.
    ScriptedInteraction ui;
    // Kept after run() returns, so a status callback can call stop() on it and tests can still
    // reach it.
    std::unique_ptr<GenerationRun> generation;
    QString localDir;
    QString wwwDir;
};

TEST_F(GenerationRunTest, WritesTheWholeSiteForLocalAccess)
{
    // Default choices target the local folder.
    EXPECT_EQ(run(), GenerationOutcome::Created);
    EXPECT_EQ(ui.log.filter(QStringLiteral("status: ")).last(), QStringLiteral("status: Site Created!"));
    EXPECT_TRUE(ui.log.contains(QStringLiteral("beep")));
    // The include-items question is the only message, so a good local run shows no warning at all.
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("ask: ") + includeItemsQuestion});
    // Back to zero: every busy span the run opened was closed.
    EXPECT_EQ(ui.busyDepth, 0);
    const QStringList files = written(localDir);
    for (const char* name :
        {"index.htm", "goto.htm", "homebody.htm", "home.htm", "toolbar.htm", "coinfo.htm", "search.htm", "search.dat",
            "shipping.dat", "taxes.dat", "cards.dat", "sub0.htm", "subi0.htm", "item0.htm"})
        EXPECT_TRUE(files.contains(QLatin1String(name))) << name;
    // No temporary file is left behind once the pages are in place.
    EXPECT_TRUE(files.filter(QStringLiteral(".tmp")).isEmpty());
    // A local run writes links with no prefix, and image addresses as a file URL of the local
    // image folder.
    EXPECT_EQ(last().context.linkPrefix, QString());
    EXPECT_EQ(last().context.imagePrefix, QStringLiteral("file://") + state.paths.localImagePath);
    EXPECT_TRUE(written(wwwDir).isEmpty());
}

TEST_F(GenerationRunTest, WwwTargetTakesTheHostAddresses)
{
    // The image path is relative here; the run joins it to the WWW location. With location L,
    // links take L/ and images take L/images/.
    setProfile(QStringLiteral("image path"), QStringLiteral("images/"));
    setProfile(QStringLiteral("cgirun path"), QStringLiteral("http://host/cgi-bin/"));
    setProfile(QStringLiteral("script path"), QStringLiteral("scripts/"));
    GenerationChoices choices;
    choices.target = GenerationTarget::Www;
    EXPECT_EQ(run(choices), GenerationOutcome::Created);
    const QString location = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile"))
                                 .first()
                                 .text(QStringLiteral("WWW location"));
    EXPECT_EQ(last().context.linkPrefix, location + u'/');
    EXPECT_EQ(last().context.imagePrefix, location + QStringLiteral("/images/"));
    EXPECT_EQ(last().context.cgirunPath, QStringLiteral("http://host/cgi-bin/"));
    EXPECT_EQ(last().context.scriptPath, QStringLiteral("scripts/"));
    EXPECT_TRUE(written(wwwDir).contains(QStringLiteral("toolbar.htm")));
    // A WWW run leaves the local folder untouched.
    EXPECT_TRUE(written(localDir).isEmpty());
}

// A local run sets no cart or script path: it keeps those of the WWW run before it, as it keeps that run's page map
// until it builds its own.
TEST_F(GenerationRunTest, TheNextRunStartsFromWhatTheLastLeft)
{
    setProfile(QStringLiteral("cgirun path"), QStringLiteral("http://host/cgi-bin/"));
    setProfile(QStringLiteral("script path"), QStringLiteral("scripts/"));
    GenerationChoices www;
    www.target = GenerationTarget::Www;
    ASSERT_EQ(run(www), GenerationOutcome::Created);
    // Item page count of the WWW run, compared below with what the next run starts from.
    const int itemPages = last().pageMap.itemPageCount();
    ASSERT_GT(itemPages, 0);

    // A run that has only been constructed already holds the carried-over context and page map,
    // before begin is called.
    GenerationRun next(state, ui);
    EXPECT_EQ(next.context().cgirunPath, QStringLiteral("http://host/cgi-bin/"));
    EXPECT_EQ(next.pageMap().itemPageCount(), itemPages);

    ASSERT_EQ(run(), GenerationOutcome::Created);
    // The local run clears the link prefix but leaves the cart and script paths as the WWW run set
    // them.
    EXPECT_EQ(last().context.linkPrefix, QString());
    EXPECT_EQ(last().context.cgirunPath, QStringLiteral("http://host/cgi-bin/"));
    EXPECT_EQ(last().context.scriptPath, QStringLiteral("scripts/"));
}

// GO as the window runs it: what the run tells the window, in order; a STOP before the writing starts ends it as
// Aborted with nothing written and the window's commands never switched off.
TEST_F(GenerationRunTest, GoTellsTheWindowEachStepAndAnEarlyStopWritesNothing)
{
    // Both passes share the fixture, so the second pass starts from what the first one left in
    // state.
    for (const bool stopEarly : {true, false}) {
        SCOPED_TRACE(stopEarly ? "STOP while the thumbnails are made" : "to the end");
        ui.answers.enqueue(true);
        GenerationRun go(state, ui);
        QStringList told;
        // Stopping inside thumbnailsWanted stops the run before its target is chosen and before
        // anything is written.
        QObject::connect(&go, &GenerationRun::thumbnailsWanted, [&] {
            told << QStringLiteral("thumbnails");
            if (stopEarly)
                go.stop();
        });
        QObject::connect(&go, &GenerationRun::stopButtonShown,
            [&](bool on) { told << (on ? QStringLiteral("STOP shown") : QStringLiteral("STOP hidden")); });
        QObject::connect(&go, &GenerationRun::targetChosen, [&] { told << QStringLiteral("target"); });
        QObject::connect(&go, &GenerationRun::started, [&] { told << QStringLiteral("started"); });
        QObject::connect(&go, &GenerationRun::finished, [&] { told << QStringLiteral("finished"); });
        GenerationChoices choices;
        choices.createThumbs = true;

        // generate runs the whole of GO and returns only when the run has ended, so running() is
        // already false below.
        const GenerationOutcome outcome = go.generate(choices);

        EXPECT_FALSE(go.running());
        EXPECT_EQ(go.outcome(), outcome);
        if (stopEarly) {
            EXPECT_EQ(outcome, GenerationOutcome::Aborted);
            // An early stop still reports the target, but it never reports started, STOP or
            // finished.
            EXPECT_EQ(told, QStringList({QStringLiteral("thumbnails"), QStringLiteral("target")}));
            EXPECT_TRUE(written(localDir).isEmpty());
        } else {
            EXPECT_EQ(outcome, GenerationOutcome::Created);
            // A full run emits its signals in this order. STOP is only hidden, and that comes
            // before finished.
            EXPECT_EQ(told,
                QStringList({QStringLiteral("thumbnails"), QStringLiteral("target"), QStringLiteral("started"),
                    QStringLiteral("STOP hidden"), QStringLiteral("finished")}));
            EXPECT_TRUE(written(localDir).contains(QStringLiteral("index.htm")));
        }
    }
}

TEST_F(GenerationRunTest, WwwTargetWarnsOfAnEmptyCartPathOrImageUrlAndGoesOn)
{
    struct Case
    {
        const char* cart;
        const char* images;
        // Each entry must appear in the single warning. The last case checks that the two names
        // are joined by " and ".
        QStringList named; // parts of the warning; none: no warning
    };
    const Case cases[] = {
        {"http://host/cgi-bin/", "images/", {}},
        {"", "images/", {QStringLiteral("the Cart Path")}},
        {"http://host/cgi-bin/", " ", {QStringLiteral("the Image URL")}},
        {"", "", {QStringLiteral("the Cart Path"), QStringLiteral(" and the Image URL")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cart) + " / " + c.images);
        setProfile(QStringLiteral("cgirun path"), QString::fromLatin1(c.cart));
        setProfile(QStringLiteral("image path"), QString::fromLatin1(c.images));
        // Clears the log so each case counts only the messages of its own run.
        ui.log.clear();
        GenerationChoices choices;
        choices.target = GenerationTarget::Www;
        // The warning never stops the run: each case still ends as Created.
        EXPECT_EQ(run(choices), GenerationOutcome::Created);
        const QStringList warnings = ui.messages().filter(QStringLiteral("The Paths page leaves empty"));
        if (c.named.isEmpty()) {
            EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join(u'|'));
            continue;
        }
        // One warning per run, even when both the cart path and the image URL are empty.
        ASSERT_EQ(warnings.size(), 1);
        for (const QString& part : c.named)
            EXPECT_TRUE(warnings[0].contains(part)) << qPrintable(warnings[0]);
    }
    // A local run needs neither.
    ui.log.clear();
    EXPECT_EQ(run(), GenerationOutcome::Created);
    EXPECT_TRUE(ui.messages().filter(QStringLiteral("The Paths page leaves empty")).isEmpty());
}

TEST_F(GenerationRunTest, MissingCompanyInformationRefusesBeforeAnyPointerChanges)
{
    // Marks every item with the same pointer, so any pointer the run rewrites would show up below.
    state.catalogDb->run(QStringLiteral("UPDATE Items SET pointer = 77"));
    // An empty zip is enough to make the company information count as incomplete.
    setProfile(QStringLiteral("zip"), QString());
    EXPECT_EQ(run(), GenerationOutcome::Refused);
    EXPECT_EQ(ui.messages().last(), QStringLiteral("info: ") + companyInformationMissingMessage);
    EXPECT_TRUE(written(localDir).isEmpty());
    // No pointer moved: the run refused before it built the item map.
    QSqlQuery q = state.catalogDb->run(QStringLiteral("SELECT count(*) FROM Items WHERE pointer <> 77"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Refused before any step started: no status line at all.
    EXPECT_TRUE(ui.log.filter(QStringLiteral("status: ")).isEmpty());
}

TEST_F(GenerationRunTest, NoCategoriesEndsSilentlyAfterTheItemMap)
{
    // Without categories the run is Refused, yet the item map is still built first.
    state.catalogDb->run(QStringLiteral("DELETE FROM Categories"));
    EXPECT_EQ(run(), GenerationOutcome::Refused);
    EXPECT_TRUE(written(localDir).isEmpty());
    EXPECT_TRUE(ui.log.filter(QStringLiteral("status: ")).isEmpty());
    // The item map was built, and without categories every item is outside the tree: none has a page.
    QSqlQuery q = state.catalogDb->run(QStringLiteral("SELECT count(*) FROM Items WHERE pointer <> 0"));
    ASSERT_TRUE(q.next());
    // Every pointer is now 0, the value an item without a page gets.
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(last().pageMap.itemPageCount(), 0);
}

TEST_F(GenerationRunTest, ClearedCheckBoxesLeaveTheirPagesOut)
{
    GenerationChoices noItems;
    noItems.createItems = false;
    EXPECT_EQ(run(noItems), GenerationOutcome::Created);
    // With item pages off no item file is written, yet the category item lists (subi) are still
    // written, and the map still counts item pages.
    EXPECT_TRUE(written(localDir).filter(QStringLiteral("item")).isEmpty());
    EXPECT_FALSE(written(localDir).filter(QStringLiteral("subi")).isEmpty());
    EXPECT_GT(last().pageMap.itemPageCount(), 0);

    // Clears the folder by hand, so the second run's files are not mixed with the first run's.
    QDir(localDir).removeRecursively();
    QDir().mkpath(localDir);
    GenerationChoices noCategories;
    noCategories.createCategories = false;
    EXPECT_EQ(run(noCategories), GenerationOutcome::Created);
    const QStringList files = written(localDir);
    // The filter "sub" also matches subi and subp pages, so none of the category pages is written.
    EXPECT_TRUE(files.filter(QStringLiteral("sub")).isEmpty());
    for (const char* name : {"index.htm", "home.htm", "toolbar.htm", "coinfo.htm", "shipping.dat", "search.htm"})
        EXPECT_TRUE(files.contains(QLatin1String(name))) << name;
}

TEST_F(GenerationRunTest, StopDuringTheCategoryPagesAborts)
{
    // Stops the run at the first category page. The callback reaches the run through the member
    // that run() has just set.
    ui.onStatus = [&](const QString& text) {
        if (text.startsWith(QLatin1String("Creating Sub Category: ")))
            generation->stop();
    };
    EXPECT_EQ(run(), GenerationOutcome::Aborted);
    EXPECT_EQ(ui.log.filter(QStringLiteral("status: ")).last(), QStringLiteral("status: Aborted!"));
    // An aborted run does not beep.
    EXPECT_FALSE(ui.log.contains(QStringLiteral("beep")));
    const QStringList files = written(localDir);
    // The home pages, data files and search page come after the category pages, so a stop at this
    // point leaves none of them.
    for (const char* name : {"index.htm", "home.htm", "toolbar.htm", "coinfo.htm", "shipping.dat", "search.htm"})
        EXPECT_FALSE(files.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(files.filter(QStringLiteral(".tmp")).isEmpty());
}

// Rows the catalogue tree shows outside (what a deleted category left) are not written to the site: no page, no
// line of search.dat, no link, while the rest of the site is written as before.
TEST_F(GenerationRunTest, RowsOutsideTheTreeAreNotWrittenToTheSite)
{
    // A good run of the demo catalogue gives the list of files expected after the lost rows are
    // added.
    ASSERT_EQ(run(), GenerationOutcome::Created);
    const QStringList before = written(localDir);
    Database& db = *state.catalogDb;
    const auto category = [&](const QString& name, const QString& parent) {
        addRow(db, QStringLiteral("Categories"),
            {{QStringLiteral("category name"), name}, {QStringLiteral("parent category"), parent},
                {QStringLiteral("category description"), QStringLiteral("Lostdesc")}});
    };
    const auto item = [&](const QString& number, const QString& category) {
        addRow(db, QStringLiteral("Items"),
            {{QStringLiteral("item number"), number}, {QStringLiteral("category"), category},
                {QStringLiteral("item name"), QStringLiteral("Lostname")}});
    };
    // One category under a parent that does not exist, one under that category, and one that is
    // its own parent.
    category(QStringLiteral("Lostcat Vases"), QStringLiteral("Deleted parent"));
    category(QStringLiteral("Lostcat Tall"), QStringLiteral("Lostcat Vases"));
    category(QStringLiteral("Lostcat Ring"), QStringLiteral("Lostcat Ring"));
    // One item in each of the three kinds of loose row: under the orphan chain, in a category that
    // does not exist, and in the self-parented category.
    item(QStringLiteral("LOST-1"), QStringLiteral("Lostcat Tall"));
    item(QStringLiteral("LOST-2"), QStringLiteral("Deleted category"));
    item(QStringLiteral("LOST-3"), QStringLiteral("Lostcat Ring"));
    // Empties the folder so the second run's file list can only come from that run.
    emptyFolder(localDir);

    ASSERT_EQ(run(GenerationChoices {GenerationTarget::Local, true, true, false}), GenerationOutcome::Created);
    // The same file names as before: none of the lost rows got a page of its own.
    EXPECT_EQ(written(localDir), before);
    const QHash<QString, QByteArray> site = contents(localDir);
    for (auto file = site.cbegin(); file != site.cend(); ++file) {
        // Every marker written into the lost rows is checked against every file, data files
        // included.
        for (const char* lost : {"Lostcat", "Lostdesc", "Lostname", "LOST-"})
            EXPECT_FALSE(file.value().contains(lost)) << file.key().toStdString() << " mentions " << lost;
    }
    // None of the three items has an entry in the page map.
    for (const QString& number : {QStringLiteral("LOST-1"), QStringLiteral("LOST-2"), QStringLiteral("LOST-3")})
        EXPECT_EQ(last().pageMap.itemPageFor(number), PageMap::notFound);
}

TEST_F(GenerationRunTest, HostileCataloguesFinish)
{
    Database& db = *state.catalogDb;
    // The inserts run in one transaction, so they are committed together.
    db.transaction([&] {
        const auto category = [&](const QString& name, const QString& parent) {
            addRow(db, QStringLiteral("Categories"),
                {{QStringLiteral("category name"), name}, {QStringLiteral("parent category"), parent},
                    {QStringLiteral("fields"), QStringLiteral("BIG,O'NEIL|X,")}});
        };
        // A two-step cycle, a parent that does not exist, and a category that is its own parent.
        category(QStringLiteral("Loop A"), QStringLiteral("Loop B")); // parents forming a cycle
        category(QStringLiteral("Loop B"), QStringLiteral("Loop A"));
        category(QStringLiteral("Orphan"), QStringLiteral("No such parent"));
        category(QStringLiteral("Self"), QStringLiteral("Self"));
        category(QStringLiteral("Ünïcødé \"quoted\" |bar| O'Brien's"), QStringLiteral("NONE"));
        // An item number with a pipe and quotes, in a category that does not exist. Its text holds
        // tags and pipe words.
        addRow(db, QStringLiteral("Items"),
            {{QStringLiteral("item number"), QStringLiteral("X|1 \"q\"")},
                {QStringLiteral("category"), QStringLiteral("Missing category")},
                {QStringLiteral("item name"), QStringLiteral("Ünïcødé |name|")},
                {QStringLiteral("item description"), QStringLiteral("<b>'quoted'</b> |companyname|")}});
        addRow(db, QStringLiteral("Items"),
            {{QStringLiteral("item number"), QStringLiteral("LOOP-1")},
                {QStringLiteral("category"), QStringLiteral("Loop A")},
                {QStringLiteral("item name"), QStringLiteral("In a loop")}});
        // 5000 option rows, alternating between the two field names that the categories' fields
        // list names.
        for (int i = 0; i < 5000; ++i)
            addRow(db, QStringLiteral("fields"),
                {{QStringLiteral("field name"), i % 2 ? QStringLiteral("BIG") : QStringLiteral("O'NEIL|X")},
                    {QStringLiteral("option"), QStringLiteral("option %1").arg(i)}});
    });
    EXPECT_EQ(run(), GenerationOutcome::Created);
    // Each of the five categories added here is still in the map, and none is left with the body
    // page EMPTY.
    EXPECT_GE(last().pageMap.categoryCount(), 5);
    for (const CategoryPage& row : last().pageMap.categoryPages())
        EXPECT_NE(row.bodyPage, QStringLiteral("EMPTY")) << row.name.toStdString();
    const QStringList files = written(localDir);
    EXPECT_TRUE(files.contains(QStringLiteral("index.htm")));
    EXPECT_TRUE(files.filter(QStringLiteral(".tmp")).isEmpty());
}

// A page that cannot be written is never reported as created: the run says which file and why, and ends as
// "Aborted!"; what it wrote before is complete.
TEST_F(GenerationRunTest, APageThatCannotBeWrittenAbortsTheRunNamingIt)
{
    ASSERT_EQ(run(), GenerationOutcome::Created);
    // The bytes of a good run. Every aborted run below may leave only files that match these.
    const QHash<QString, QByteArray> good = contents(localDir);
    // One of each kind of writer: item pages, frame, body and list pages, home pages, data files, the search page.
    for (const char* blocked : {"item3.htm", "sub1.htm", "subp0.htm", "subi0.htm", "index.htm", "homebody.htm",
             "home.htm", "toolbar.htm", "coinfo.htm", "taxes.dat", "search.dat", "search.htm"}) {
        ASSERT_TRUE(good.contains(QLatin1String(blocked))) << blocked;
        emptyFolder(localDir);
        // A folder with something inside it sits at the page's path, so the page cannot be written
        // there.
        ASSERT_TRUE(QDir().mkpath(localDir + QLatin1String(blocked) + QStringLiteral("/in the way")));
        ui.log.clear();

        EXPECT_EQ(run(), GenerationOutcome::Aborted) << blocked;

        const QStringList messages = ui.messages();
        // Exactly two messages: the include-items question, then the error that ends the run.
        ASSERT_EQ(messages.size(), 2) << blocked << ": " << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages[1].startsWith(
            QStringLiteral("info: Cannot write the file ") + localDir + QLatin1String(blocked) + QStringLiteral(": ")))
            << messages[1].toStdString();
        // The longest blocked name, homebody.htm, has 12 characters. For that name this check
        // passes only if at least one character of the system's reason follows the colon; shorter
        // names need longer reasons.
        EXPECT_GT(messages[1].size(), QStringLiteral("info: Cannot write the file : ").size() + localDir.size() + 12)
            << "the system's reason follows";
        EXPECT_EQ(ui.log.filter(QStringLiteral("status: ")).last(), QStringLiteral("status: Aborted!")) << blocked;
        EXPECT_FALSE(ui.log.contains(QStringLiteral("beep"))) << blocked;
        EXPECT_EQ(ui.busyDepth, 0);
        // The run leaves what was in the way where it was.
        EXPECT_TRUE(QFileInfo(localDir + QLatin1String(blocked)).isDir()) << blocked;
        expectOnlyCompleteFiles(good, blocked);
    }
}

TEST_F(GenerationRunTest, AReadOnlyOrFullFolderAbortsTheRun)
{
    ASSERT_EQ(run(), GenerationOutcome::Created);
    const QHash<QString, QByteArray> good = contents(localDir);
    emptyFolder(localDir);
    struct Case
    {
        const char* what;
        const char* options;
        bool readOnly;
    };
    // A 1 MB mount made read-only afterwards, and a 16 KB mount that fills up partway through the
    // item pages.
    for (const Case& c : {Case {"read-only", "size=1m", true}, Case {"full", "size=16k", false}}) {
        ui.log.clear();
        ScratchMount mount(localDir, c.options);
        if (!mount.mounted()) {
            // The full case needs a real small mount. Root ignores a folder's mode, so the
            // read-only fallback below cannot work for root.
            if (!c.readOnly || ::geteuid() == 0) {
                std::cout << "[ SKIPPED  ] " << c.what << ": a small file system cannot be mounted here\n";
                continue;
            }
            // Without root the folder's mode is enough.
            ASSERT_TRUE(QFile::setPermissions(localDir, QFile::ReadOwner | QFile::ExeOwner));
        } else if (c.readOnly) {
            ASSERT_TRUE(mount.makeReadOnly());
        }

        EXPECT_EQ(run(), GenerationOutcome::Aborted) << c.what;

        const QStringList messages = ui.messages();
        ASSERT_EQ(messages.size(), 2) << c.what << ": " << messages.join(u'|').toStdString();
        // The item pages come first: the run ends at the first one that does not fit, and says so.
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("info: Cannot write the file ") + localDir
            + (c.readOnly ? QStringLiteral("item0.htm: ") : QStringLiteral("item"))))
            << messages[1].toStdString();
        EXPECT_EQ(ui.log.filter(QStringLiteral("status: ")).last(), QStringLiteral("status: Aborted!")) << c.what;
        // The run never reaches the home pages.
        EXPECT_FALSE(ui.log.contains(QStringLiteral("status: HOME PAGE created."))) << c.what;
        expectOnlyCompleteFiles(good, c.what);
        // Gives the owner write permission back, so the folder can be written and removed again.
        if (!mount.mounted())
            QFile::setPermissions(localDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A file whose list of tables reads opens as a catalogue; the first damaged page the run meets ends the run with
// a message, never the program.
TEST_F(GenerationRunTest, ADamagedCatalogueEndsTheRunWithAMessage)
{
    // The catalogue is closed before the copy, so the spare is taken from a closed file.
    const QString file = state.catalogDb->path();
    state.catalogDb.reset();
    // A spare undamaged copy. Each table's case starts again from it.
    ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".sound")));
    for (const char* table : {"Items", "Categories"}) {
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(file + QStringLiteral(".sound"), file));
        // A count above zero shows that some of the table's data was damaged.
        ASSERT_GT(damageTable(file, QLatin1String(table)), 0);
        // Opening must still work, because the list of tables can be read. The damage shows only
        // once the run reads the table.
        ASSERT_NO_THROW(state.catalogDb = Database::open(file)) << table;
        ui.log.clear();

        GenerationOutcome outcome = GenerationOutcome::Created;
        // Neither the run nor anything it calls may throw. The damage must come back as an outcome
        // and a message.
        EXPECT_NO_THROW(outcome = run()) << table;

        EXPECT_EQ(outcome, GenerationOutcome::Aborted) << table;
        const QStringList messages = ui.messages();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().startsWith(QStringLiteral("info: The catalog file is damaged: ")))
            << table << ": " << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages.last().contains(QStringLiteral("Repair Catalog File"))) << table;
        EXPECT_EQ(ui.log.filter(QStringLiteral("status: ")).last(), QStringLiteral("status: Aborted!")) << table;
        EXPECT_EQ(ui.busyDepth, 0);
        // Closes the damaged file before the next case replaces it with the spare.
        state.catalogDb.reset();
    }
}

// The start file is joined to the site's folder: a stored value that is not a plain file name (written by another
// program, or by hand) stops the run before it writes anything.
TEST_F(GenerationRunTest, AStartFileThatIsNotAPlainFileNameIsRefusedBeforeAnythingIsWritten)
{
    // The bytes of the home's config.mdb. A start file such as ../../config.mdb must not change
    // them.
    const QByteArray config = readBytes(home.file(QStringLiteral("config.mdb")));
    // Names that climb out of the folder, name a subfolder, start with a dot, or are empty.
    for (const char* name : {"../../config.mdb", "../index.htm", "pages/index.htm", ".htaccess", ""}) {
        setProfile(QStringLiteral("Start File"), QLatin1String(name));
        ui.log.clear();
        EXPECT_EQ(run(), GenerationOutcome::Refused) << name;
        // The run stops after two messages, the last one naming the Start File Name.
        ASSERT_EQ(ui.messages().size(), 2) << name;
        EXPECT_TRUE(ui.messages().last().contains(QStringLiteral("Start File Name"))) << name;
        EXPECT_TRUE(written(localDir).isEmpty()) << name;
        EXPECT_EQ(readBytes(home.file(QStringLiteral("config.mdb"))), config) << name;
    }
}

TEST_F(GenerationRunTest, AStoredFolderWithoutItsFinalSlashGetsThePagesInside)
{
    // chopped(1) removes the final separator from both stored folders.
    setProfile(QStringLiteral("Local HTML path"), localDir.chopped(1));
    setProfile(QStringLiteral("Local image path"), state.paths.localImagePath.chopped(1));
    EXPECT_EQ(run(), GenerationOutcome::Created);
    EXPECT_TRUE(written(localDir).contains(QStringLiteral("index.htm")));
    // Without the separator added back, the page would land beside the folder, named with the
    // folder's name run into index.htm.
    EXPECT_FALSE(QFile::exists(localDir.chopped(1) + QStringLiteral("index.htm")));
    EXPECT_TRUE(last().context.imagePrefix.endsWith(QStringLiteral("/images/")))
        << last().context.imagePrefix.toStdString();
}

// Style sheets are named by the catalogue: a pipe or a device there must not hang the run or fill the memory.
TEST_F(GenerationRunTest, AStyleSheetThatIsNotAFileIsReportedAsNotFound)
{
    // FifoFeeder creates a named pipe holding the given text. The first item's style sheet is set
    // to that pipe.
    const QString fifo = home.file(QStringLiteral("sheet.fifo"));
    FifoFeeder feeder(fifo, "READ FROM THE PIPE");
    ASSERT_TRUE(feeder.made());
    const qint64 firstItem = rowsInStoredOrder(*state.catalogDb, QStringLiteral("Items")).first().rowid;
    saveRow(*state.catalogDb, QStringLiteral("Items"), firstItem, {{QStringLiteral("style sheet"), fifo}});

    // A style sheet that is not a regular file ends the run as Aborted.
    EXPECT_EQ(run(), GenerationOutcome::Aborted);

    // The pipe was never opened for reading, so the run did not block waiting on it.
    EXPECT_FALSE(feeder.wasRead());
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("info: Style Sheet not Found: ") + fifo))
        << ui.messages().join(u'|').toStdString();
    for (const QString& name : written(localDir))
        EXPECT_FALSE(readBytes(localDir + name).contains("READ FROM THE PIPE")) << name.toStdString();
}

// search.dat holds two lines per category; a line break stored in a name is written as a blank.
TEST_F(GenerationRunTest, ALineBreakInACategoryNameKeepsSearchDataInPairs)
{
    const qint64 first = rowsInStoredOrder(*state.catalogDb, QStringLiteral("Categories")).first().rowid;
    // The name becomes "Two  Lines ": each carriage return and each line feed is replaced by a
    // blank, three blanks in all.
    saveRow(*state.catalogDb, QStringLiteral("Categories"), first,
        {{QStringLiteral("category name"), QStringLiteral("Two\r\nLines\n")}});
    EXPECT_EQ(run(), GenerationOutcome::Created);
    const QByteArray data = readBytes(localDir + QStringLiteral("search.dat"));
    // The renamed category is first in search.dat: its name, then its page, each on its own CRLF
    // line.
    EXPECT_TRUE(data.startsWith("Two  Lines \r\nsub0.htm\r\n")) << data.left(40).toStdString();
    // The renamed category's sub-categories now name a parent that is gone: outside the tree, not in search.dat.
    int inTree = 0;
    for (const CategoryPage& row : last().pageMap.categoryPages())
        inTree += last().pageMap.inTree(row.name) ? 1 : 0;
    EXPECT_LT(inTree, last().pageMap.categoryCount());
    // Two CRLF lines for each category in the tree and none for the rest. No bare line feed
    // appears anywhere.
    EXPECT_EQ(data.count("\r\n"), 2 * inTree);
    EXPECT_EQ(data.count('\n'), data.count("\r\n"));
}

TEST_F(GenerationRunTest, ViewLocalCatalogNamesTheEntryPage)
{
    // Set directly, because viewLocalCatalog takes the start file from state.
    state.startFile = QStringLiteral("index.htm");
    viewLocalCatalog(state, ui);
    EXPECT_EQ(ui.messages(),
        QStringList {QStringLiteral("info: To view, open your browser and insert the following "
                                    "URL: \nFILE://")
            + localDir + QStringLiteral("index.htm")});
    // The same page goes to the browser as a proper file address.
    EXPECT_EQ(ui.log.filter(QStringLiteral("browser: ")),
        QStringList {
            QStringLiteral("browser: ") + QUrl::fromLocalFile(localDir + QStringLiteral("index.htm")).toString()});
    ui.log.clear();
    // With no catalogue file name there is nothing to show: one message, and nothing sent to the
    // browser.
    state.catalogFileName.clear();
    viewLocalCatalog(state, ui);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: No catalog selected!")});
    EXPECT_TRUE(ui.log.filter(QStringLiteral("browser: ")).isEmpty());
}

} // namespace

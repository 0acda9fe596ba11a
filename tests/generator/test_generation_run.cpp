#include "app/AppState.h"
#include "app/Startup.h"
#include "generator/GenerationRun.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The demo catalogue, installed by a first start, ready for a run.
class GenerationRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        state.programDir = home.path();
        ScriptedInteraction startUi;
        ASSERT_TRUE(startUp(state, startUi, {}));
        ASSERT_TRUE(state.catalogDb);
        const Record profile = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile")).first();
        state.paths.localHtmlPath = profile.text(QStringLiteral("Local HTML path"));
        state.paths.localImagePath = profile.text(QStringLiteral("Local image path"));
        state.paths.wwwHtmlPath = profile.text(QStringLiteral("WWW HTML path"));
        localDir = state.paths.localHtmlPath;
        wwwDir = state.paths.wwwHtmlPath;
    }

    GenerationOutcome run(GenerationChoices choices = {})
    {
        state.generationRunning = true;
        ui.answers.enqueue(true);
        chooseGenerationTarget(state, ui, choices, {});
        return runGeneration(state, ui, choices, {});
    }

    QStringList written(const QString& dir) const { return QDir(dir).entryList(QDir::Files, QDir::Name); }

    void setProfile(const QString& field, const QVariant& value)
    {
        const qint64 row = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile")).first().rowid;
        saveRow(*state.catalogDb, QStringLiteral("company profile"), row, {{field, value}});
    }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    QString localDir;
    QString wwwDir;
};

TEST_F(GenerationRunTest, WritesTheWholeSiteForLocalAccess)
{
    EXPECT_EQ(run(), GenerationOutcome::Created);
    EXPECT_EQ(ui.log.filter(QStringLiteral("status: ")).last(), QStringLiteral("status: Site Created!"));
    EXPECT_TRUE(ui.log.contains(QStringLiteral("beep")));
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("ask: ") + includeItemsQuestion});
    EXPECT_EQ(ui.busyDepth, 0);
    const QStringList files = written(localDir);
    for (const char* name :
        {"index.htm", "goto.htm", "homebody.htm", "home.htm", "toolbar.htm", "coinfo.htm", "search.htm", "search.dat",
            "shipping.dat", "taxes.dat", "cards.dat", "sub0.htm", "subi0.htm", "item0.htm"})
        EXPECT_TRUE(files.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(files.filter(QStringLiteral(".tmp")).isEmpty());
    EXPECT_EQ(state.generation.linkPrefix, QString());
    EXPECT_EQ(state.generation.imagePrefix, QStringLiteral("file://") + state.paths.localImagePath);
    EXPECT_TRUE(written(wwwDir).isEmpty());
}

TEST_F(GenerationRunTest, WwwTargetTakesTheHostAddresses)
{
    setProfile(QStringLiteral("image path"), QStringLiteral("images/"));
    setProfile(QStringLiteral("cgirun path"), QStringLiteral("http://host/cgi-bin/"));
    setProfile(QStringLiteral("script path"), QStringLiteral("scripts/"));
    GenerationChoices choices;
    choices.target = GenerationTarget::Www;
    EXPECT_EQ(run(choices), GenerationOutcome::Created);
    const QString location = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile"))
                                 .first()
                                 .text(QStringLiteral("WWW location"));
    EXPECT_EQ(state.generation.linkPrefix, location + u'/');
    EXPECT_EQ(state.generation.imagePrefix, location + QStringLiteral("/images/"));
    EXPECT_EQ(state.generation.cgirunPath, QStringLiteral("http://host/cgi-bin/"));
    EXPECT_EQ(state.generation.scriptPath, QStringLiteral("scripts/"));
    EXPECT_TRUE(written(wwwDir).contains(QStringLiteral("toolbar.htm")));
    EXPECT_TRUE(written(localDir).isEmpty());
}

TEST_F(GenerationRunTest, MissingCompanyInformationRefusesBeforeAnyPointerChanges)
{
    state.catalogDb->run(QStringLiteral("UPDATE Items SET pointer = 77"));
    setProfile(QStringLiteral("zip"), QString());
    EXPECT_EQ(run(), GenerationOutcome::Refused);
    EXPECT_EQ(ui.messages().last(), QStringLiteral("info: ") + companyInformationMissingMessage);
    EXPECT_TRUE(written(localDir).isEmpty());
    QSqlQuery q = state.catalogDb->run(QStringLiteral("SELECT count(*) FROM Items WHERE pointer <> 77"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_TRUE(ui.log.filter(QStringLiteral("status: ")).isEmpty());
}

TEST_F(GenerationRunTest, NoCategoriesEndsSilentlyAfterTheItemMap)
{
    state.catalogDb->run(QStringLiteral("DELETE FROM Categories"));
    EXPECT_EQ(run(), GenerationOutcome::Refused);
    EXPECT_TRUE(written(localDir).isEmpty());
    EXPECT_TRUE(ui.log.filter(QStringLiteral("status: ")).isEmpty());
    EXPECT_GT(state.pageMap.itemPageCount(), 0);
}

TEST_F(GenerationRunTest, ClearedCheckBoxesLeaveTheirPagesOut)
{
    GenerationChoices noItems;
    noItems.createItems = false;
    EXPECT_EQ(run(noItems), GenerationOutcome::Created);
    EXPECT_TRUE(written(localDir).filter(QStringLiteral("item")).isEmpty());
    EXPECT_FALSE(written(localDir).filter(QStringLiteral("subi")).isEmpty());
    EXPECT_GT(state.pageMap.itemPageCount(), 0);

    QDir(localDir).removeRecursively();
    QDir().mkpath(localDir);
    GenerationChoices noCategories;
    noCategories.createCategories = false;
    EXPECT_EQ(run(noCategories), GenerationOutcome::Created);
    const QStringList files = written(localDir);
    EXPECT_TRUE(files.filter(QStringLiteral("sub")).isEmpty());
    for (const char* name : {"index.htm", "home.htm", "toolbar.htm", "coinfo.htm", "shipping.dat", "search.htm"})
        EXPECT_TRUE(files.contains(QLatin1String(name))) << name;
}

TEST_F(GenerationRunTest, StopDuringTheCategoryPagesAborts)
{
    ui.onStatus = [&](const QString& text) {
        if (text.startsWith(QLatin1String("Creating Sub Category: ")))
            state.generationRunning = false;
    };
    EXPECT_EQ(run(), GenerationOutcome::Aborted);
    EXPECT_EQ(ui.log.filter(QStringLiteral("status: ")).last(), QStringLiteral("status: Aborted!"));
    EXPECT_FALSE(ui.log.contains(QStringLiteral("beep")));
    const QStringList files = written(localDir);
    for (const char* name : {"index.htm", "home.htm", "toolbar.htm", "coinfo.htm", "shipping.dat", "search.htm"})
        EXPECT_FALSE(files.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(files.filter(QStringLiteral(".tmp")).isEmpty());
}

TEST_F(GenerationRunTest, HostileCataloguesFinish)
{
    Database& db = *state.catalogDb;
    db.transaction([&] {
        const auto category = [&](const QString& name, const QString& parent) {
            addRow(db, QStringLiteral("Categories"),
                   {{QStringLiteral("category name"), name}, {QStringLiteral("parent category"), parent},
                    {QStringLiteral("fields"), QStringLiteral("BIG,O'NEIL|X,")}});
        };
        category(QStringLiteral("Loop A"), QStringLiteral("Loop B")); // parents forming a cycle
        category(QStringLiteral("Loop B"), QStringLiteral("Loop A"));
        category(QStringLiteral("Orphan"), QStringLiteral("No such parent"));
        category(QStringLiteral("Self"), QStringLiteral("Self"));
        category(QStringLiteral("Ünïcødé \"quoted\" |bar| O'Brien's"), QStringLiteral("NONE"));
        addRow(db, QStringLiteral("Items"),
               {{QStringLiteral("item number"), QStringLiteral("X|1 \"q\"")},
                {QStringLiteral("category"), QStringLiteral("Missing category")},
                {QStringLiteral("item name"), QStringLiteral("Ünïcødé |name|")},
                {QStringLiteral("item description"), QStringLiteral("<b>'quoted'</b> |companyname|")}});
        addRow(db, QStringLiteral("Items"),
               {{QStringLiteral("item number"), QStringLiteral("LOOP-1")},
                {QStringLiteral("category"), QStringLiteral("Loop A")},
                {QStringLiteral("item name"), QStringLiteral("In a loop")}});
        for (int i = 0; i < 5000; ++i)
            addRow(db, QStringLiteral("fields"),
                   {{QStringLiteral("field name"), i % 2 ? QStringLiteral("BIG") : QStringLiteral("O'NEIL|X")},
                    {QStringLiteral("option"), QStringLiteral("option %1").arg(i)}});
    });
    EXPECT_EQ(run(), GenerationOutcome::Created);
    EXPECT_GE(state.pageMap.categoryCount(), 5);
    for (const CategoryPage& row : state.pageMap.categoryPages())
        EXPECT_NE(row.bodyPage, QStringLiteral("EMPTY")) << row.name.toStdString();
    const QStringList files = written(localDir);
    EXPECT_TRUE(files.contains(QStringLiteral("index.htm")));
    EXPECT_TRUE(files.filter(QStringLiteral(".tmp")).isEmpty());
}

TEST_F(GenerationRunTest, ViewLocalCatalogNamesTheEntryPage)
{
    state.startFile = QStringLiteral("index.htm");
    viewLocalCatalog(state, ui);
    EXPECT_EQ(ui.messages(),
        QStringList {QStringLiteral("info: To view, open your browser and insert the following "
                                    "URL: \nFILE://")
            + localDir + QStringLiteral("index.htm")});
    ui.log.clear();
    state.catalogFileName.clear();
    viewLocalCatalog(state, ui);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: No catalog selected!")});
}

} // namespace

/*
 * Test fixture shared by the generator tests. SetUp copies the template catalogue into a fresh
 * test home and opens it together with the config database. It then creates the html and sheets
 * folders, sets the GenerationRun's context and begins the run, and finally adds a scheme named
 * Test and selects it in the company profile. Helpers write style sheets, edit profile, scheme,
 * category and item rows, and read back what the writers left in the html folder. A test usually
 * edits rows, calls loadAndMap to reload the context and build the page map, and then drives
 * SiteWriter directly or through runWriters.
 */
#pragma once

#include "generator/GenerationRun.h"
#include "generator/LoadGenerationContext.h"
#include "generator/PageMap.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

// A catalogue made from the shipped template, a scheme "Test" whose style sheets each test writes itself, and
// an output folder; the target is local access with the image prefix "img/".
class GeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale is fixed to US English so that locale-dependent output is the same on
        // every machine, and TearDown sets it back to C because the default is global.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        state.programDir = home.path();
        state.catalogFileName = home.file(QStringLiteral("ct_test.mdb"));
        // The catalogue is a copy, so tests may change it while template.mdb stays as shipped.
        ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), state.catalogFileName));
        state.catalogDb = Database::open(state.catalogFileName);
        state.configDb = Database::open(home.file(QStringLiteral("config.mdb")));
        ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("html"))));
        ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("sheets"))));
        // htmlDir ends in a slash because page(), exists() and the writers join file names onto it
        // by plain concatenation.
        run.context().htmlDir = home.file(QStringLiteral("html/"));
        run.context().imagePrefix = QStringLiteral("img/");
        run.context().includeItemsWithoutImages = true;
        // begin() runs before the profile and scheme rows are written, so tests that need those
        // values call loadAndMap, which reloads the context.
        run.begin();
        addRow(*state.configDb, QStringLiteral("schemes"), {{QStringLiteral("scheme name"), QStringLiteral("Test")}});
        // The profile's catalog scheme names the new row, which is how a context load finds the
        // scheme.
        setProfile({{QStringLiteral("catalog scheme"), QStringLiteral("Test")}});
    }

    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Writes a style sheet below the test's folder and returns its path.
    QString sheet(const QString& name, const QByteArray& text)
    {
        // An existing file of that name is overwritten. A failed open is only flagged with EXPECT,
        // and the path is returned either way.
        const QString path = home.file(QStringLiteral("sheets/") + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Points into a folder that is never created, for tests that need a sheet that cannot be read.
    QString missingSheet(const QString& name) const { return home.file(QStringLiteral("sheets/missing/") + name); }

    void setProfile(const QVariantMap& values)
    {
        // The template's profile table must hold at least one row, and only the first row in
        // stored order is changed.
        const QList<Record> rows = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile"));
        saveRow(*state.catalogDb, QStringLiteral("company profile"), rows.first().rowid, values);
    }
    void setScheme(const QVariantMap& values)
    {
        // Finds the Test row by name in the config database and writes the changes to the first
        // match.
        const QList<Record> rows = rowsWithKey(
            *state.configDb, QStringLiteral("schemes"), QStringLiteral("scheme name"), QStringLiteral("Test"));
        saveRow(*state.configDb, QStringLiteral("schemes"), rows.first().rowid, values);
    }
    // values is a copy, so the name and parent are added without touching the caller's map. The id
    // is whatever addRow returns.
    qint64 addCategory(const QString& name, const QString& parent, QVariantMap values = {})
    {
        values.insert(QStringLiteral("category name"), name);
        values.insert(QStringLiteral("parent category"), parent);
        return addRow(*state.catalogDb, QStringLiteral("Categories"), values);
    }
    qint64 addItem(const QString& number, const QString& category, QVariantMap values = {})
    {
        values.insert(QStringLiteral("item number"), number);
        values.insert(QStringLiteral("category"), category);
        return addRow(*state.catalogDb, QStringLiteral("Items"), values);
    }

    // Every style sheet of the scheme, and the search page's, is this one.
    void useSheetEverywhere(const QString& path)
    {
        QVariantMap values;
        for (const char* field : {"framing style sheet 1", "framing style sheet 2", "toolbar style sheet",
                 "home style sheet", "category style sheet", "item style sheet", "coinfo style sheet"})
            values.insert(QLatin1String(field), path);
        setScheme(values);
        // The search page's sheet is not a scheme field but sits at a fixed path under the home.
        // The old copy is removed first because QFile::copy does not overwrite.
        QFile::remove(searchSheetPath());
        EXPECT_TRUE(QDir().mkpath(home.file(QStringLiteral("styles/search"))));
        EXPECT_TRUE(QFile::copy(path, searchSheetPath()));
    }
    QString searchSheetPath() const { return home.file(QStringLiteral("styles/search/search.sty")); }

    // The writers in the order of a run, each only while the run goes on.
    void runWriters()
    {
        SiteWriter writer(state, ui, run);
        // The steps follow the order of a full run: item, category, home, toolbar, company info,
        // search data, search page. Once run.running() turns false the remaining steps are
        // skipped, so a writer that stops the run keeps later writers from writing.
        const std::function<void()> steps[]
            = {[&] { writer.writeItemPages(); }, [&] { writer.writeCategoryPages(); }, [&] { writer.writeHomePages(); },
                [&] { writer.writeToolbarPage(); }, [&] { writer.writeCompanyInfoPage(); },
                [&] { writer.writeSearchData(); }, [&] { writer.writeSearchPage(); }};
        for (const auto& step : steps) {
            if (run.running())
                step();
        }
    }

    void loadAndMap()
    {
        // The context is reloaded before the map is built so that rows added by the test are seen.
        // includeItemsWithoutImages decides whether items without a picture get pages.
        run.reloadContext();
        map.buildItemPages(state, run.context().includeItemsWithoutImages);
        map.buildCategoryPages(state);
    }

    QByteArray page(const QString& name)
    {
        QFile file(run.context().htmlDir + name);
        // A file that cannot be opened reads as the text <missing>, so a failed comparison shows
        // why it failed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& name) { return QFile::exists(run.context().htmlDir + name); }
    QStringList writtenFiles()
    {
        // Lists plain files only, sorted by name, so the result can be compared with a fixed list.
        QStringList names = QDir(run.context().htmlDir).entryList(QDir::Files);
        names.sort();
        return names;
    }

    // Members are initialised in declaration order: run is built from state and ui, and map binds
    // to the run's page map, so these must stay in this order.
    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    GenerationRun run {state, ui};
    PageMap& map = run.pageMap();
};

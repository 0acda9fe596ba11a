/*
 * Fixture for site-check tests. SetUp opens the demo catalogue through the command path and
 * answers the include-items question in advance; generate() builds the site for one target with
 * thumbnails, and check() runs the site check on it. The profile helpers read and write the
 * catalogue's company profile row, and htmlDir and imageDir resolve its stored paths against the
 * home. The command-line interaction writes to a temporary file, closed in TearDown.
 */
#pragma once

#include "generator/GenerationRun.h"
#include "generator/ReloadedScheme.h"
#include "images/ThumbnailRun.h"
#include "session/AppState.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"
#include "store/CompanyProfileRow.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "tools/SiteCheck.h"
#include "tools/SiteCheckReportText.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

// A fresh program directory with the demo catalogue open, as `vendra` opens it, and its site generated for a
// target; each test then breaks one thing and checks.
class DemoSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.programDir = home.path();
        // Zero means the catalogue opened; ASSERT in SetUp keeps the test body from running on a
        // catalogue that did not open.
        ASSERT_EQ(openCommandCatalog(QStringLiteral("ct_demo.mdb"), state, ui), 0);
        // Answers yes to the question about including items, so the generator does not stop on it.
        ui.answers.insert(includeItemsQuestion, true);
    }
    void TearDown() override { std::fclose(m_quiet); }

    void generate(SiteTarget target)
    {
        GenerationChoices choices;
        choices.target = target == SiteTarget::Www ? GenerationTarget::Www : GenerationTarget::Local;
        choices.createThumbs = true; // the list pages show thumbnails
        GenerationRun run(state, ui);
        // The run asks for thumbnails through this signal; the handler makes them with a
        // ThumbnailRun on the scheme reloaded from the catalogue.
        QObject::connect(&run, &GenerationRun::thumbnailsWanted, [this] {
            ThumbnailRun thumbnails;
            thumbnails.run(state, ui, reloadedScheme(state, ui));
        });
        ASSERT_EQ(run.generate(choices), GenerationOutcome::Created);
    }

    // Web addresses for the WWW settings that the first run leaves empty.
    void setHostPaths()
    {
        setProfile({{QStringLiteral("cgirun path"), QStringLiteral("http://www.example.com/cgi-bin/")},
            {QStringLiteral("script path"), QStringLiteral("http://www.example.com/carts/")},
            {QStringLiteral("image path"), QStringLiteral("images/")}});
    }

    SiteCheckReport check(SiteTarget target)
    {
        // A missing report fails the test but still returns an empty report, so the caller's
        // checks run on nothing instead of touching an empty optional.
        std::optional<SiteCheckReport> report = checkSite(state, ui, target);
        EXPECT_TRUE(report.has_value());
        return report.value_or(SiteCheckReport());
    }

    // Assumes the catalogue has its company profile row; every profile helper below reads through
    // this.
    Record profile() { return companyProfileRow(*state.catalogDb).value(); }
    void setProfile(const QVariantMap& values)
    {
        saveRow(*state.catalogDb, companyProfileTable, profile().rowid, values);
    }
    QString htmlDir(SiteTarget target)
    {
        const QString field
            = target == SiteTarget::Www ? QStringLiteral("WWW HTML path") : QStringLiteral("Local HTML path");
        // A relative stored path is taken against the home, cleaned and given a trailing "/", so
        // "test/html_www" becomes HOME/test/html_www/.
        return QDir::cleanPath(QDir(home.path()).absoluteFilePath(profile().text(field))) + u'/';
    }
    QString imageDir()
    {
        return QDir::cleanPath(QDir(home.path()).absoluteFilePath(profile().text(QStringLiteral("Local image path"))))
            + u'/';
    }

    TestHome home;
    AppState state;
    // Declared before ui, so the file already exists when ui is built with it.
    FILE* m_quiet = std::tmpfile();
    CliInteraction ui {m_quiet};
};

// The problems as "kind page address subject" lines, for exact comparison.
inline QStringList problemLines(const SiteCheckReport& report)
{
    QStringList lines;
    for (const SiteProblem& p : report.problems) {
        // A subject that is none of item, category or home page leaves the last field empty.
        QString subject = p.subject.kind == SiteSubject::Item ? QStringLiteral("item ") + p.subject.name
            : p.subject.kind == SiteSubject::Category         ? QStringLiteral("category ") + p.subject.name
            : p.subject.kind == SiteSubject::HomePage         ? QStringLiteral("home")
                                                              : QString();
        // The four fields are joined by "|", as in "KIND|PAGE|ADDRESS|item NAME".
        lines << QStringList {siteProblemKey(p.kind), p.page, p.address, subject}.join(u'|');
    }
    return lines;
}

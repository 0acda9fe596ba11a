// The site check in the assembled window: before "Catalog Transmissions" and from Tools > Check Site, with the
// window's STOP button.
#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowAssembly.h"
#include "generator/GenerationRun.h"
#include "generator/ReloadedScheme.h"
#include "images/ThumbnailRun.h"
#include "session/AppState.h"
#include "store/CompanyProfileRow.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/WindowScriptedInteraction.h"
#include "tools/SiteCheck.h"
#include "tools/TransmitCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The demo catalogue's site for the WWW, generated with its thumbnails, in a window assembled as the program
// assembles it; the scripted user answers.
class SiteCheckInWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.programDir = home.path();
        ui.attach(window, state);
        window.setInteraction(&ui);
        assembled = assembleWindow(window, state);
        ASSERT_TRUE(startWindow(window, state));
        const Record profile = companyProfileRow(*state.catalogDb).value();
        saveRow(*state.catalogDb, companyProfileTable, profile.rowid,
            {{QStringLiteral("cgirun path"), QStringLiteral("http://www.example.com/cgi-bin/")},
                {QStringLiteral("script path"), QStringLiteral("http://www.example.com/carts/")},
                {QStringLiteral("image path"), QStringLiteral("images/")}});
        GenerationChoices choices;
        choices.target = GenerationTarget::Www;
        choices.createThumbs = true;
        ui.answers.enqueue(true); // items without pictures too
        GenerationRun run(state, ui);
        QObject::connect(&run, &GenerationRun::thumbnailsWanted, [this] {
            ThumbnailRun thumbnails;
            thumbnails.run(state, ui, reloadedScheme(state, ui));
        });
        ASSERT_EQ(run.generate(choices), GenerationOutcome::Created);
        const std::optional<SiteLayout> layout = siteLayout(state, SiteTarget::Www);
        ASSERT_TRUE(layout);
        htmlDir = layout->htmlDir;
        ui.log.clear();
        ui.answers.clear();
    }

    // Closes the transmission dialog whenever it comes up, counting how often it did.
    void watchForTransmissionDialog()
    {
        auto* timer = new QTimer(&window);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("transmissionDialog")) {
                ++transmissionDialogs;
                modal->close();
            }
        });
        timer->start();
    }

    QWidget* siteCheckList() { return window.findChild<QWidget*>(QStringLiteral("siteCheckWindow")); }

    TestHome home;
    AppState state;
    MainWindow window {state};
    WindowScriptedInteraction ui;
    AssembledWindow assembled;
    QString htmlDir;
    int transmissionDialogs = 0;
};

TEST_F(SiteCheckInWindow, ACleanSiteGoesStraightToTheTransmission)
{
    watchForTransmissionDialog();
    window.runCommand(CommandId::catalogTransmissions);
    EXPECT_EQ(transmissionDialogs, 1);
    EXPECT_EQ(ui.messages(), QStringList()); // no question
}

// A file missing or a page no link reaches: the question; No leaves the dialog shut (nothing can be sent) and lists
// the problems, Yes goes on to the dialog.
TEST_F(SiteCheckInWindow, ABrokenSiteAsksBeforeTheTransmission)
{
    struct Case
    {
        const char* name;
        std::function<void()> breakSite;
        bool answer;
    };
    const Case cases[] = {
        {"a missing file",
            [this] {
                QDir pages(htmlDir);
                const QStringList items = pages.entryList({QStringLiteral("item*.htm")}, QDir::Files);
                ASSERT_FALSE(items.isEmpty());
                ASSERT_TRUE(QFile::remove(htmlDir + items.first()));
            },
            false},
        {"a page no link reaches",
            [this] { ASSERT_TRUE(writeBytes(htmlDir + QStringLiteral("old-offer.htm"), "<html>gone</html>")); }, false},
        {"both, sent all the same", [] {}, true},
    };
    watchForTransmissionDialog();
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakSite();
        const std::optional<SiteCheckReport> report = checkSite(state, ui, SiteTarget::Www);
        ASSERT_TRUE(report && report->hasFileProblems());
        ui.log.clear();
        if (QWidget* list = siteCheckList())
            list->hide();

        ui.answers.enqueue(c.answer);
        window.runCommand(CommandId::catalogTransmissions);
        EXPECT_EQ(ui.messages(), QStringList(QStringLiteral("ask: ") + sendAnywayQuestion(*report)));
        if (c.answer)
            ++opened;
        EXPECT_EQ(transmissionDialogs, opened);
        QWidget* list = siteCheckList();
        EXPECT_EQ(list && list->isVisible(), !c.answer);
    }
}

// STOP during a check from Tools > Check Site ends it: "stopped" in the status bar, no list of what was found so
// far, and the button gone again. Before a transmission, STOP sends nothing.
TEST_F(SiteCheckInWindow, StopEndsTheCheck)
{
    ASSERT_TRUE(writeBytes(htmlDir + QStringLiteral("old-offer.htm"), "<html>gone</html>"));
    auto* stop = qobject_cast<QAbstractButton*>(window.stopButton());
    ASSERT_TRUE(stop);
    bool shown = false;
    ui.onPumpEvents = [&] {
        // The window itself is never shown here: the button is up when it is not hidden.
        shown = shown || !stop->isHidden();
        if (!stop->isHidden())
            stop->click();
    };
    watchForTransmissionDialog();
    for (const bool transmission : {false, true}) {
        SCOPED_TRACE(transmission ? "before a transmission" : "Tools > Check Site");
        shown = false;
        ui.log.clear();
        if (transmission) {
            window.runCommand(CommandId::catalogTransmissions);
        } else {
            ui.threeWayAnswers.enqueue(Interaction::Answer::Yes); // the WWW site
            window.runCommand(CommandId::checkSite);
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(stop->isHidden());
        EXPECT_TRUE(ui.log.contains(QStringLiteral("status: Site Check: stopped"))) << ui.log.join(u'\n').toStdString();
        EXPECT_FALSE(siteCheckList() && siteCheckList()->isVisible());
        EXPECT_EQ(transmissionDialogs, 0);
        EXPECT_TRUE(window.hasCommand(CommandId::checkSite));
    }
}

} // namespace

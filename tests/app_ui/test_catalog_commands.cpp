/*
 * Tests that the New Catalog and Open Catalog commands and closing the window keep the settings
 * pages and title matched to the catalogue in use. The fixture first starts the program in a test
 * home so that a demo catalogue is opened. It then builds a main window around that state, sends
 * the window's prompts to a scripted interaction, and installs the settings pages and catalogue
 * commands. Each test queues answers to prompts, yes/no questions, file choices or three-way
 * questions before running a command. It then checks the shown tab, field text, stored rows,
 * catalogue path, title and logged messages.
 */
#include "app/CommandTable.h"
#include "app/ui/CatalogCommands.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsPages.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "session/Startup.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"
#include "support/WindowScriptedInteraction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The demo catalogue in use after a first start, in a window with its settings pages and catalogue commands.
class CatalogCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        state.programDir = home.path();
        ScriptedInteraction startUi;
        // startUp gets its own scripted interaction, separate from the window's ui.
        ASSERT_TRUE(startUp(state, startUi));
        ASSERT_TRUE(state.catalogDb);
        window = std::make_unique<MainWindow>(state);
        // ui is attached and installed before any command runs, so every prompt a command raises
        // reads the queues the tests fill.
        ui.attach(*window, state);
        window->setInteraction(&ui);
        window->setSchemeList({QStringLiteral("Toolbar on Top")});
        installSettingsPages(*window, state);
        installCatalogCommands(*window, state);
        // No catalogue tree here: a rebuild request shows its page alone, as the tree's rebuild does.
        QObject::connect(&state.events, &SessionEvents::treeNeedsRebuild, window.get(),
            [this] { window->showSettingsPage(ItemsCatsPage); });
    }

    // Looks up a line edit by object name on the company page; findChild gives nullptr when no
    // child has that name, and the tests dereference the result directly.
    QLineEdit* companyBox(const char* field) const
    {
        return window->settingsPageWidget(CompanyInformationPage)->findChild<QLineEdit*>(QLatin1String(field));
    }
    // Returns the first button on the company page whose text is exactly UPDATE, or nullptr.
    QPushButton* companyUpdate() const
    {
        for (QPushButton* b : window->settingsPageWidget(CompanyInformationPage)->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("UPDATE"))
                return b;
        }
        return nullptr;
    }
    QTabWidget* tabs() const { return window->settingsTabs(); }

    // Members are destroyed in reverse order, so the window goes before ui and state, which it
    // refers to, and the home goes last.
    TestHome home;
    AppState state;
    WindowScriptedInteraction ui;
    std::unique_ptr<MainWindow> window;
};

// After "New Catalog" no page may go on showing the previous catalogue's values, where a following UPDATE would
// write them into the new one.
TEST_F(CatalogCommandsTest, NewCatalogLeavesNoPageShowingThePreviousCatalogue)
{
    tabs()->setCurrentIndex(CompanyInformationPage);
    ASSERT_EQ(companyBox("company name")->text(), QStringLiteral("Juniper Lane Home Goods"));

    ui.promptAnswers.enqueue(QStringLiteral("shop"));
    ui.answers.enqueue(false); // no style pictures
    window->runCommand(CommandId::newCatalog);
    ASSERT_EQ(ui.messages().last(), QStringLiteral("plain: Catalog: shop created."));

    // ItemsCatsPage is the page the fixture's treeNeedsRebuild handler shows.
    EXPECT_EQ(tabs()->currentIndex(), ItemsCatsPage);
    tabs()->setCurrentIndex(CompanyInformationPage);
    ASSERT_EQ(tabs()->currentIndex(), CompanyInformationPage);
    EXPECT_EQ(companyBox("company name")->text(), QString()) << "the new catalogue's own value";
    // UPDATE writes what the box shows; the stored row read next proves the empty value, not the
    // demo name, reached the new file.
    companyUpdate()->click();
    const Record profile = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile")).first();
    EXPECT_EQ(profile.text(QStringLiteral("company name")), QString());
    EXPECT_EQ(state.catalogDb->path(), home.file(QStringLiteral("ct_shop.mdb")));
}

TEST_F(CatalogCommandsTest, OpenCatalogShowsTheOpenedCatalogueOnEveryPage)
{
    const QString other = home.file(QStringLiteral("ct_other.mdb"));
    ASSERT_TRUE(QFile::copy(state.catalogDb->path(), other));
    {
        auto db = Database::open(other);
        db->run(QStringLiteral("UPDATE [company profile] SET [company name] = 'Other Shop'"));
    }
    tabs()->setCurrentIndex(CompanyInformationPage);
    ASSERT_EQ(companyBox("company name")->text(), QStringLiteral("Juniper Lane Home Goods"));

    ui.fileAnswers.enqueue(other);
    window->runCommand(CommandId::openCatalog);

    EXPECT_EQ(tabs()->currentIndex(), ItemsCatsPage);
    tabs()->setCurrentIndex(CompanyInformationPage);
    EXPECT_EQ(companyBox("company name")->text(), QStringLiteral("Other Shop"));
}

TEST_F(CatalogCommandsTest, TheTitleNamesTheCatalogueInUseAfterNewAndOpen)
{
    window->showCatalogInTitle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VENDRA \u2014 ct_demo.mdb"));

    ui.promptAnswers.enqueue(QStringLiteral("shop"));
    ui.answers.enqueue(false);
    window->runCommand(CommandId::newCatalog);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VENDRA \u2014 ct_shop.mdb"));

    const QString other = home.file(QStringLiteral("elsewhere/ct_other.mdb"));
    QDir().mkpath(home.file(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("ct_demo.mdb")), other));
    ui.fileAnswers.enqueue(other);
    window->runCommand(CommandId::openCatalog);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VENDRA \u2014 ct_other.mdb"));

    // A file that is no catalogue changes nothing, the title neither.
    const QString notACatalogue = home.file(QStringLiteral("ct_junk.mdb"));
    QFile junk(notACatalogue);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Plain text in an .mdb file makes the open fail.
    junk.write("not a database at all");
    junk.close();
    ui.fileAnswers.enqueue(notACatalogue);
    window->runCommand(CommandId::openCatalog);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VENDRA \u2014 ct_other.mdb"));
}

// Typing on a page that saves with UPDATE is asked about before another catalogue replaces it.
TEST_F(CatalogCommandsTest, OpeningAnotherCatalogueFirstSettlesTheShownPagesEdits)
{
    const QString other = home.file(QStringLiteral("ct_other.mdb"));
    ASSERT_TRUE(QFile::copy(state.catalogDb->path(), other));
    const QString demo = state.catalogDb->path();
    tabs()->setCurrentIndex(CompanyInformationPage);
    companyBox("company name")->setText(QStringLiteral("Renamed Shop"));
    // setText does not emit textEdited, which Qt sends only for user typing, so the signal is
    // emitted by hand to mark the page as changed.
    Q_EMIT companyBox("company name")->textEdited(QStringLiteral("Renamed Shop"));

    const QString question = QStringLiteral("ask3: Save the changes to Company Information?");
    // Cancel stops the command before the file dialog, so the queued file answer is left unused.
    ui.threeWayAnswers.enqueue(Interaction::Answer::Cancel);
    ui.fileAnswers.enqueue(other);
    window->runCommand(CommandId::openCatalog);
    EXPECT_EQ(ui.messages(), QStringList {question});
    EXPECT_EQ(state.catalogDb->path(), demo) << "Cancel: nothing else happens";
    EXPECT_EQ(tabs()->currentIndex(), CompanyInformationPage);
    EXPECT_EQ(companyBox("company name")->text(), QStringLiteral("Renamed Shop"));

    ui.log.clear();
    ui.threeWayAnswers.enqueue(Interaction::Answer::Yes);
    window->runCommand(CommandId::openCatalog); // the queued file answer is still there
    EXPECT_EQ(ui.messages().value(0), question);
    EXPECT_EQ(ui.messages().value(1), QStringLiteral("info: Changes Saved!"));
    EXPECT_EQ(state.catalogDb->path(), other);
    auto old = Database::open(demo);
    EXPECT_EQ(rowsInStoredOrder(*old, QStringLiteral("company profile")).first().text(QStringLiteral("company name")),
        QStringLiteral("Renamed Shop"))
        << "saved into the catalogue it was typed for";
}

TEST_F(CatalogCommandsTest, ExitAsksAboutEditsAndCancelKeepsTheProgramRunning)
{
    tabs()->setCurrentIndex(ReturnPolicyPage);
    // mayLeave returns true without asking when nothing was typed.
    EXPECT_TRUE(window->mayLeave()) << "nothing typed: nothing to ask";
    EXPECT_TRUE(ui.messages().isEmpty());

    auto* policy = window->settingsPageWidget(ReturnPolicyPage)->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(policy);
    // Unlike the line edit, no signal is emitted by hand here; the appended text alone is expected
    // to make the page ask.
    policy->appendPlainText(QStringLiteral("Returns only on a blue moon."));
    ui.threeWayAnswers.enqueue(Interaction::Answer::Cancel);
    QCloseEvent close;
    // Sent directly so the result can be read from the event; Cancel leaves it unaccepted and the
    // window open.
    QApplication::sendEvent(window.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("ask3: Save the changes to Return Policy?")});

    ui.log.clear();
    // No discards the edit by reloading the stored text, so the second mayLeave has nothing to ask
    // and only one message is logged.
    ui.threeWayAnswers.enqueue(Interaction::Answer::No);
    EXPECT_TRUE(window->mayLeave());
    EXPECT_FALSE(policy->toPlainText().contains(QStringLiteral("blue moon"))) << "No puts back the stored text";
    EXPECT_TRUE(window->mayLeave()) << "and asks no more";
    EXPECT_EQ(ui.messages().size(), 1);
}

} // namespace

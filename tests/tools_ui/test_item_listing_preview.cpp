/*
 * Tests the Reports menu and the print toolbar button in the main window, and the item listing
 * preview they open. The fixture starts with the demo catalogue on disk but no catalogue open, so
 * each test first sees the guard messages and then opens the catalogue by setting its file name
 * again. A scripted interaction records the messages, and modal dialogs are answered by name. The
 * preview's own PDF export is tested apart from the window.
 */
#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ReportCommands.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "settings/SettingsFixture.h"
#include "store/Database.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/UiTestHelpers.h"
#include "tools/ui/ItemListingPreview.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Shown when the Reports menu opens without a catalogue; the guard on a chosen command shows the
// other message.
const QString selectFirst = QStringLiteral("info: You must select a Catalog First!");
const QString selectOrCreate = QStringLiteral("info: You must Select or Create a CATALOG!");

class ReportCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue is there, but counts as open only once a test opens it.
        catalogueFile = state.catalogFileName;
        state.catalogFileName.clear();
        window = std::make_unique<MainWindow>(state);
        window->setInteraction(&ui);
        ui.recordPageSwitches(state);
        installReportCommands(*window, state);
    }

    void openDemoCatalogue() { state.catalogFileName = catalogueFile; }

    // The top-level menu titled "Reports", or null when the bar has none.
    QMenu* reportsMenu() const
    {
        for (QAction* a : window->menuBar()->actions()) {
            if (a->text() == QStringLiteral("Reports"))
                return a->menu();
        }
        return nullptr;
    }

    QAction* printButton() const
    {
        // The first toolbar the window has, and the action on it named "print".
        return window->findChild<QToolBar*>()->findChild<QAction*>(QStringLiteral("print"));
    }

    CatalogueFixture catalogue {QStringLiteral("ct_demo.mdb")};
    AppState& state = catalogue.state;
    const TestHome& home = catalogue.home;
    ScriptedInteraction ui;
    QString catalogueFile;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ReportCommandsTest, WithoutACatalogueTheMenuTellsTheUserAndOpensAllTheSame)
{
    window->show();
    QMenu* menu = reportsMenu();
    ASSERT_NE(menu, nullptr);
    // Making the menu the bar's active action opens it as a click would; the short event run lets
    // the opening handler show its message.
    window->menuBar()->setActiveAction(menu->menuAction());
    runEventsFor(50);
    EXPECT_EQ(ui.log, QStringList {selectFirst});
    // The message does not close the menu, so its entries can still be chosen.
    EXPECT_TRUE(menu->isVisible());

    // Choosing its entry then runs the guard, which brings up "Items/Cats".
    window->showSettingsPage(TaxesPage);
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_EQ(ui.messages(), (QStringList {selectFirst, selectOrCreate}));
    EXPECT_EQ(window->settingsTabs()->currentIndex(), ItemsCatsPage);

    ui.log.clear();
    openDemoCatalogue();
    window->menuBar()->setActiveAction(menu->menuAction());
    runEventsFor(50);
    // With a catalogue open, opening the menu shows nothing.
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(ReportCommandsTest, ThePrintButtonRunsTheSameReportAsTheMenu)
{
    printButton()->trigger();
    EXPECT_EQ(ui.messages(), QStringList {selectOrCreate});

    openDemoCatalogue();
    for (const QString& route : {QStringLiteral("menu"), QStringLiteral("toolbar")}) {
        int pages = 0;
        // The handler is called when the dialog named itemListing opens. It lays out the preview
        // to count its pages, then closes the dialog so the call that opened it returns.
        answerModalNamed(QStringLiteral("itemListing"), [&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Item Listing by Category"));
            auto* view = d->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(view, nullptr);
            view->updatePreview();
            pages = view->pageCount();
            d->close();
        });
        if (route == QLatin1String("menu"))
            window->runCommand(CommandId::itemListing);
        else
            printButton()->trigger();
        EXPECT_GE(pages, 2) << route.toStdString(); // 27 items in 8 categories fill more than one page
    }
    // Neither route added a message once the catalogue was open.
    EXPECT_EQ(ui.messages(), QStringList {selectOrCreate});
}

TEST_F(ReportCommandsTest, PreviewExportsAPdfFromItsToolbar)
{
    openDemoCatalogue();
    // The preview is built straight from a loaded listing, with no window or menu around it.
    ItemListing listing = loadItemListing(*state.catalogDb, state.catalogFileName);
    ItemListingPreview preview(listing);
    ASSERT_NE(preview.exportPdfAction(), nullptr);
    bool onToolbar = false;
    for (QToolBar* bar : preview.findChildren<QToolBar*>())
        onToolbar = onToolbar || bar->actions().contains(preview.exportPdfAction());
    EXPECT_TRUE(onToolbar);

    const QString pdf = home.file(QStringLiteral("list.pdf"));
    QString error;
    ASSERT_TRUE(preview.exportPdf(pdf, &error)) << error.toStdString();
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    // A target in a folder that does not exist makes the export return false.
    EXPECT_FALSE(preview.exportPdf(home.file(QStringLiteral("missing/list.pdf")), &error));
}

} // namespace

/*
 * Exercises MainWindow as a widget. The tests cover its tabs, menu bar and toolbar against the
 * command table, command dispatch, database errors and path checks, sizing in twips, the status
 * and progress bars, the about box, the help viewer, exit and the welcome window. MainWindowTest
 * builds each window on an empty test home and gives it a ScriptedInteraction that records
 * messages and page switches in ui.log. Most tests trigger an action and compare ui.log or the ran
 * list of commands that really ran. recordCommands has to run before triggering, since a command
 * with no handler only logs a warning.
 */
#include "app/CommandTable.h"
#include "app/ResizeRule.h"
#include "app/ui/AboutBox.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "store/DatabaseError.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"
#include "support/UiTestHelpers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse declaration order. The window therefore goes before ui, state
// and home, which it refers to, and ran, which handlers append to, goes before the window.
class MainWindowTest : public testing::Test
{
protected:
    MainWindowTest()
        : home(TestHome::Empty)
    {
        // Creates the home directory if it is absent, before programDir points the window at it.
        QDir().mkpath(home.path());
        state.programDir = home.path();
        window = std::make_unique<MainWindow>(state);
        window->setInteraction(&ui);
        // From here on each page switch lands in ui.log as a "page: N" line, which the toolbar
        // tests compare.
        ui.recordPageSwitches(state);
    }

    // Looks actions up by object name. For toolbar buttons that name is the button key, as the
    // toolbar test checks, and menu commands are found by their CommandId.
    QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }
    QToolBar* toolBar() const { return window->findChild<QToolBar*>(QStringLiteral("catalog action buttons")); }

    // Registers a handler for every command that records its id.
    void recordCommands()
    {
        // Separators carry no command, so they are skipped. Every other button's id gets a handler
        // that appends that id to ran.
        for (const ToolbarButton& button : toolbarButtons()) {
            if (!button.isSeparator())
                window->setCommand(button.commandId, [this, id = button.commandId] { ran << id; });
        }
    }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    std::unique_ptr<MainWindow> window;
    QStringList ran;
};

// Ends the event loop with 7 if nothing else ends it; gone with the returned timer.
std::unique_ptr<QTimer> endLoopAfterThreeSeconds()
{
    // The caller must keep the returned timer alive for as long as exec() runs. Tests expect
    // exec() to return 0, so a window that never ends the loop shows up as 7 instead of a hung
    // run.
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, [] { QCoreApplication::exit(7); });
    timer->start(3000);
    return timer;
}

// "Menu/Caption [Shortcut]" per entry, "Menu/---" per divider, as the user sees them.
void describe(const QString& path, const QMenu* menu, QStringList& out)
{
    // Submenus recurse with their caption added to the path; for example, Exit with Ctrl+X in File
    // gives "File/Exit [Ctrl+X]". PortableText keeps the shortcut text the same on every platform,
    // so it can match the table's strings.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            out << path + QStringLiteral("/---");
        else if (action->menu())
            describe(path + QLatin1Char('/') + action->text(), action->menu(), out);
        else
            out << path + QLatin1Char('/') + action->text()
                    + (action->shortcut().isEmpty() ? QString()
                                                    : QStringLiteral(" [")
                                + action->shortcut().toString(QKeySequence::PortableText) + QLatin1Char(']'));
    }
}

void describe(const QString& path, const std::vector<MenuEntry>& entries, QStringList& out)
{
    // Builds the same format from the command table, so the two lists compare line for line. The
    // table's shortcut string is used exactly as written.
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Divider)
            out << path + QStringLiteral("/---");
        else if (entry.kind == MenuEntry::Submenu)
            describe(path + QLatin1Char('/') + entry.caption, entry.entries, out);
        else
            out << path + QLatin1Char('/') + entry.caption
                    + (entry.shortcut.isEmpty() ? QString() : QStringLiteral(" [") + entry.shortcut + QLatin1Char(']'));
    }
}

} // namespace

TEST_F(MainWindowTest, ShowsTheTitleAndTheNineSettingsTabsInOrder)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VENDRA")) << "no catalogue in use";
    const QStringList expected {QStringLiteral("Items/Cats"), QStringLiteral("Company Information"),
        QStringLiteral("Shipping"), QStringLiteral("Credit Cards"), QStringLiteral("Return Policy"),
        QStringLiteral("Order Fields"), QStringLiteral("Paths"), QStringLiteral("Taxes"), QStringLiteral("Cart Type")};
    QStringList captions;
    // Captions are read in index order, so a reordered tab fails as surely as a renamed one.
    for (int i = 0; i < window->settingsTabs()->count(); ++i)
        captions << window->settingsTabs()->tabText(i);
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(window->settingsTabs()->currentIndex(), ItemsCatsPage);
    ASSERT_NE(window->catalogTree(), nullptr);
    EXPECT_EQ(window->catalogTree()->objectName(), QStringLiteral("catalogTree"));
    // The Items/Cats page widget is the catalogue tree itself, not a container around it.
    EXPECT_EQ(window->settingsPageWidget(ItemsCatsPage), window->catalogTree());
}

TEST_F(MainWindowTest, MenuBarShowsTheCommandTable)
{
    QStringList shown;
    // Each top-level menu bar action carries its menu, and its text becomes the first part of
    // every path.
    for (QAction* menu : window->menuBar()->actions())
        describe(menu->text(), menu->menu(), shown);
    QStringList table;
    for (const Menu& menu : menuBarMenus())
        describe(menu.title, menu.entries, table);
    EXPECT_EQ(shown, table);
    // One known entry is pinned here, so two empty lists cannot pass the comparison above.
    EXPECT_TRUE(shown.contains(QStringLiteral("File/Exit [Ctrl+X]")));
}

TEST_F(MainWindowTest, ToolbarShowsTheButtonsWithKeysAndToolTips)
{
    ASSERT_NE(toolBar(), nullptr);
    const QList<QAction*> actions = toolBar()->actions();
    const auto& buttons = toolbarButtons();
    // The counts are compared first so the per-index loop cannot read past either list. Separators
    // must then sit at the same positions as in the table.
    ASSERT_EQ(size_t(actions.size()), buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The trace shows the 1-based button number when a check inside the loop fails.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(actions[i]->isSeparator(), buttons[i].isSeparator());
        if (buttons[i].isSeparator())
            continue;
        EXPECT_EQ(actions[i]->objectName(), buttons[i].key);
        EXPECT_EQ(actions[i]->toolTip(), buttons[i].toolTip);
    }
    // The report button shows a printer, not the style's save picture, and says what it prints.
    QAction* print = action(QStringLiteral("print"));
    EXPECT_EQ(print->toolTip(), QStringLiteral("Print Item Listing"));
    EXPECT_FALSE(print->icon().isNull());
    // The style's standard save icon, rendered at 32 pixels, is the picture the print button's
    // icon must differ from.
    const QImage floppy = toolBar()->style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32).toImage();
    EXPECT_NE(print->icon().pixmap(32).toImage(), floppy);
    EXPECT_EQ(action(QStringLiteral("new"))->whatsThis(), QStringLiteral("New Catalog"));
}

// Kept global because a Qt message handler is a plain function and cannot capture state. While
// this is null, warnings are dropped.
QStringList* collectedWarnings = nullptr;
void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Only warnings are collected; messages of other types are dropped while this handler is
    // installed.
    if (collectedWarnings && type == QtWarningMsg)
        *collectedWarnings << text;
}

TEST_F(MainWindowTest, MenuEntriesRunTheirHandlerAndOnesWithoutAHandlerWarn)
{
    recordCommands();
    QStringList warnings;
    collectedWarnings = &warnings;
    // The previous handler is restored right after the triggers and before the checks, so later
    // tests log as usual.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    action(CommandId::refreshTree)->trigger();
    action(CommandId::addItem)->trigger();
    EXPECT_TRUE(warnings.isEmpty());
    action(CommandId::viewLocalCatalog)->trigger(); // no handler
    qInstallMessageHandler(previous);
    collectedWarnings = nullptr;
    EXPECT_EQ(ran, (QStringList {CommandId::refreshTree, CommandId::addItem}));
    // The unhandled command adds nothing to ran, and its warning names the command id.
    EXPECT_EQ(warnings, QStringList {QStringLiteral("vendra: the command viewLocalCatalog has no handler")});
}

// A damaged page of a catalogue shows only when a command reads it: the command ends with a message and the
// program goes on.
TEST_F(MainWindowTest, ACommandThatMeetsADamagedCatalogueEndsWithAMessage)
{
    // The handler throws a DatabaseError instead of returning. runCommand must catch it and turn
    // it into exactly one info message that starts with the error text.
    window->setCommand(
        CommandId::openCatalog, [] { throw DatabaseError(QStringLiteral("database disk image is malformed")); });
    EXPECT_NO_THROW(window->runCommand(CommandId::openCatalog));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(
        QStringLiteral("info: The catalog file is damaged: database disk image is malformed")));
}

TEST_F(MainWindowTest, ToolbarButtonsCheckThePathsBeforeTheirCommand)
{
    recordCommands();
    state.catalogFileName = QStringLiteral("ct_demo.mdb");
    state.catalogReady = false;

    // With a catalogue named but not ready, addcat is refused before its handler runs. The window
    // switches to page 6, which is the Paths tab in the tab order checked earlier, and shows the
    // paths message.
    action(QStringLiteral("addcat"))->trigger();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(ui.log,
        (QStringList {QStringLiteral("page: 6"),
            QStringLiteral("info: The paths for this project are invalid, Please correct!")}));

    ui.log.clear();
    // open still runs while the catalogue is not ready. It switches to page 0, the Items/Cats tab,
    // first.
    action(QStringLiteral("open"))->trigger();
    EXPECT_EQ(ran, QStringList {CommandId::openCatalog});
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("page: 0")});

    state.catalogReady = true;
    // Once the catalogue is ready, the modify and delete keys run openSelectedRow and
    // toolbarDelete. This shows that button keys and command ids differ.
    action(QStringLiteral("modify"))->trigger();
    action(QStringLiteral("delete"))->trigger();
    EXPECT_EQ(ran, (QStringList {CommandId::openCatalog, CommandId::openSelectedRow, CommandId::toolbarDelete}));
}

TEST_F(MainWindowTest, ToolbarClickSwitchesTheRealTabs)
{
    // Without a scripted interaction the window uses its own. The page switch therefore shows in
    // the real QTabWidget rather than in ui.log.
    window->setInteraction(nullptr);
    recordCommands();
    window->showSettingsPage(TaxesPage);
    action(QStringLiteral("refresh"))->trigger();
    EXPECT_EQ(window->settingsTabs()->currentIndex(), ItemsCatsPage);
    EXPECT_EQ(ran, QStringList {CommandId::refreshTree});
}

TEST_F(MainWindowTest, CatalogActionsMenuWithoutCatalogShowsTheMessageAndCloses)
{
    window->show();
    QMenu* menu = nullptr;
    for (QAction* a : window->menuBar()->actions()) {
        if (a->text() == QStringLiteral("Catalog Actions"))
            menu = a->menu();
    }
    ASSERT_NE(menu, nullptr);
    // popup opens the menu. With no catalogue file name set, the window then shows the message and
    // closes the menu again.
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    runEventsFor(20);
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: You must select a Catalog First!")});
    EXPECT_FALSE(menu->isVisible());

    ui.log.clear();
    // Only the file name is set this time, and that is enough for the menu to stay open with no
    // message.
    state.catalogFileName = QStringLiteral("ct_demo.mdb");
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    runEventsFor(20);
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(MainWindowTest, ReplacingAPageWidgetDeletesTheOldOne)
{
    // QPointer becomes null when the old widget is deleted, which is how the test observes the
    // deletion.
    QPointer<QWidget> old = window->settingsPageWidget(PathsPage);
    ASSERT_TRUE(old);
    auto* page = new QWidget;
    window->setSettingsPageWidget(PathsPage, page);
    EXPECT_EQ(window->settingsPageWidget(PathsPage), page);
    EXPECT_TRUE(old.isNull());
    // Replacing the widget keeps the tab's caption.
    EXPECT_EQ(window->settingsTabs()->tabText(PathsPage), QStringLiteral("Paths"));
}

TEST_F(MainWindowTest, RefusesToShrinkBelowTheMinimum)
{
    window->show();
    window->resize(300, 200);
    QCoreApplication::processEvents();
    // The minimum is held in twips, so the pixel size is converted back to twips before comparing.
    EXPECT_GE(Twips::fromPixels(window->width()), Twips::minWindowWidth);
    EXPECT_GE(Twips::fromPixels(window->height()), Twips::minWindowHeight);
    EXPECT_EQ(window->size(), QSize(641, 436));
}

TEST_F(MainWindowTest, TabsAndTreeFollowTheWindow)
{
    // The tab width is a fixed fraction of the window width, just under the full width.
    const double ratio = window->tabWidthRatio();
    ASSERT_GT(ratio, 0.9);
    ASSERT_LT(ratio, 1.0);
    window->show();
    for (const QSize size : {QSize(1000, 700), QSize(700, 500), QSize(1200, 900)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window->resize(size);
        QCoreApplication::processEvents();
        // The expected sizes are computed in twips from the window size and then converted to
        // pixels. The tab height is the window height minus 1550, the tab width is the window
        // width times the ratio, and the tree is 200 narrower and 660 shorter than the tabs.
        const int tabHeight = Twips::fromPixels(size.height()) - 1550;
        const int tabWidth = qRound(Twips::fromPixels(size.width()) * ratio);
        const QSize tabs = window->settingsTabs()->size();
        EXPECT_EQ(tabs, QSize(Twips::toPixels(tabWidth), Twips::toPixels(tabHeight)));
        const QSize tree = window->catalogTree()->size();
        EXPECT_EQ(tree, QSize(Twips::toPixels(tabWidth - 200), Twips::toPixels(tabHeight - 660)));
        // Everything stays inside the window, between the toolbar and the status bar.
        const QRect treeInWindow(window->catalogTree()->mapTo(window.get(), QPoint()), tree);
        // The tree's rectangle is mapped into window coordinates, so the central widget's geometry
        // can contain it.
        EXPECT_TRUE(window->centralWidget()->geometry().contains(treeInWindow));
    }
}

TEST_F(MainWindowTest, SettingsPanelsFillThePageFromItsTopLeftAndScroll)
{
    auto* panel = new QWidget;
    // A panel larger than the smallest window forces the scroll area to scroll in both directions.
    panel->setMinimumSize(900, 700);
    window->setSettingsPageWidget(CompanyInformationPage, panel);
    window->show();
    window->showSettingsPage(CompanyInformationPage);
    for (const QSize size : {QSize(1280, 800), QSize(641, 436)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        // Each settings page's scroll area is named settingsScroll followed by its page index.
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("settingsScroll%1").arg(CompanyInformationPage));
        ASSERT_TRUE(scroll);
        EXPECT_TRUE(scroll->isAncestorOf(panel));
        EXPECT_EQ(scroll->size(), window->settingsTabs()->currentWidget()->size());
        // Wider than the room: the panel stretches no further and the bars let the user reach the rest.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, panel->height() > scroll->viewport()->height());
        EXPECT_GE(panel->width(), 900);
        // Offsets under 20 pixels mean the panel starts at the viewport's top left and is not
        // centred.
        EXPECT_LT(panel->mapTo(scroll->viewport(), QPoint()).x(), 20);
        EXPECT_LT(panel->mapTo(scroll->viewport(), QPoint()).y(), 20);
    }
    // settingsScroll1 is the Company Information page, index 1 in the tab order. At the last size
    // a panel 900 pixels wide needs a horizontal bar.
    EXPECT_GT(window->findChild<QScrollArea*>(QStringLiteral("settingsScroll1"))->horizontalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowTest, ANewCommandClearsTheStatusTextOfTheLastOne)
{
    // refused sets no status, yet running it must still clear the earlier text. reports sets its
    // own text, which stays after the command ends.
    window->setCommand(QStringLiteral("refused"), [] {});
    window->setCommand(QStringLiteral("reports"), [this] { window->setStatusText(QStringLiteral("Aborted!")); });
    window->setStatusText(QStringLiteral("Site Created!"));
    window->runCommand(QStringLiteral("refused"));
    EXPECT_EQ(window->statusText(), QString());
    window->runCommand(QStringLiteral("reports"));
    EXPECT_EQ(window->statusText(), QStringLiteral("Aborted!"));

    // A button refused before its command runs (the paths are invalid) clears it too.
    state.catalogFileName = QStringLiteral("ct_other.mdb");
    state.catalogReady = false;
    window->setStatusText(QStringLiteral("ct_demo.mdb repaired"));
    // The click goes through the toolbar's path check. The refusal shows only the paths message
    // and still clears the status text.
    window->clickToolbarButton(QStringLiteral("create"));
    EXPECT_EQ(
        ui.messages(), QStringList {QStringLiteral("info: The paths for this project are invalid, Please correct!")});
    EXPECT_EQ(window->statusText(), QString());
}

TEST_F(MainWindowTest, CommandsThatReplaceTheCatalogueWaitForTheLeaveCheck)
{
    recordCommands();
    bool mayLeave = false;
    int asked = 0;
    // Counts each time the check is asked, and lets the command through only while mayLeave is
    // true.
    window->setLeaveCheck([&] {
        ++asked;
        return mayLeave;
    });
    for (const QString& id : {CommandId::newCatalog, CommandId::openCatalog, CommandId::refreshTree})
        window->runCommand(id);
    EXPECT_EQ(ran, QStringList {CommandId::refreshTree});
    // The check is asked twice, once each for newCatalog and openCatalog; refreshTree runs without
    // asking.
    EXPECT_EQ(asked, 2);
    mayLeave = true;
    window->runCommand(CommandId::openCatalog);
    EXPECT_EQ(ran.last(), CommandId::openCatalog);

    // A command that put another catalogue in use renames the window and reports it.
    int changed = 0;
    QObject listener; // goes before changed
    QObject::connect(&state.events, &SessionEvents::catalogueChanged, &listener, [&] { ++changed; });
    window->setCommand(CommandId::openCatalog, [this] { state.catalogFileName = QStringLiteral("/shops/ct_new.mdb"); });
    window->runCommand(CommandId::openCatalog);
    // The title shows only the file name after an em dash, without its directory.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VENDRA \u2014 ct_new.mdb"));
    EXPECT_EQ(changed, 1);
    window->runCommand(CommandId::openCatalog); // the same one again
    // catalogueChanged fires only when the command leaves a different file name from the one in
    // use before it.
    EXPECT_EQ(changed, 1);
}

TEST_F(MainWindowTest, StatusPanelAndProgressBar)
{
    window->setInteraction(nullptr);
    // With the scripted interaction removed, interaction() returns the window's own. Its status
    // and progress calls then drive the real status label and progress bar.
    Interaction& windowUi = window->interaction();
    windowUi.status(QStringLiteral("Writing item pages"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("statusText"))->text(), QStringLiteral("Writing item pages"));

    window->show();
    QProgressBar* bar = window->progressBar();
    EXPECT_FALSE(bar->isVisible());
    windowUi.progress(3, 10);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(bar->maximum(), 10);
    // A maximum of 0 hides the bar again.
    windowUi.progress(0, 0);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(MainWindowTest, AboutBoxIsSmallFixedAndClosesWithOk)
{
    QString text;
    bool fixed = false;
    bool minMax = true;
    // The callback runs against the next modal widget. Clicking OK ends its modal loop, so trigger
    // returns and the checks below can run.
    answerNextModal([&](QWidget* modal) {
        for (auto* label : modal->findChildren<QLabel*>())
            text += label->text();
        fixed = modal->minimumSize() == modal->maximumSize();
        // Any minimise or maximise hint set on the box makes this true.
        minMax = modal->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
        QPushButton* ok = modal->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        ok->click();
    });
    action(CommandId::about)->trigger();
    // The labels' texts are joined in the order findChildren returns them.
    EXPECT_EQ(text, QStringLiteral("VENDRA System v.999beta"));
    EXPECT_TRUE(fixed);
    EXPECT_FALSE(minMax);
}

TEST_F(MainWindowTest, HelpContentsOpensOneViewerOnTheHelpFile)
{
    // The file is written into home, whose path is the window's programDir, so the help command
    // finds this content instead of the shipped help.
    QFile help(home.file(QStringLiteral("VENDRA.HLP")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html><body><h1>Contents</h1><p>Building a catalogue</p></body></html>");
    help.close();

    action(CommandId::helpContents)->trigger();
    // A second trigger reuses the open viewer instead of creating another.
    action(CommandId::helpContents)->trigger();
    const QList<HelpWindow*> viewers = window->findChildren<HelpWindow*>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_TRUE(viewers.front()->isVisible());
    EXPECT_FALSE(viewers.front()->isModal());
    EXPECT_TRUE(viewers.front()->toPlainText().contains(QStringLiteral("Building a catalogue")));
}

TEST(HelpFilePath, HasOneSeparatorBeforeTheFileName)
{
    // A separator is added only when the directory does not already end in one. The last case
    // shows that a trailing backslash counts as one.
    EXPECT_EQ(helpFilePath(QStringLiteral("/opt/vendra/")), QStringLiteral("/opt/vendra/VENDRA.HLP"));
    EXPECT_EQ(helpFilePath(QStringLiteral("/opt/vendra")), QStringLiteral("/opt/vendra/VENDRA.HLP"));
    EXPECT_EQ(helpFilePath(QStringLiteral("/")), QStringLiteral("/VENDRA.HLP"));
    EXPECT_EQ(helpFilePath(QStringLiteral("C:\\")), QStringLiteral("C:\\VENDRA.HLP"));
}

TEST_F(MainWindowTest, ExitClosesTheHelpViewerAndEndsTheProgram)
{
    window->show();
    window->showHelpContents();
    HelpWindow* viewer = window->findChild<HelpWindow*>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());

    // Exit is queued so that it runs inside exec(). It must end the loop with 0 and hide the help
    // viewer on the way.
    QTimer::singleShot(0, window.get(), [this] { action(CommandId::exit)->trigger(); });
    const auto failSafe = endLoopAfterThreeSeconds();
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(action(CommandId::exit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheProgram)
{
    window->show();
    // Closing the main window alone must end the loop with 0.
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    const auto failSafe = endLoopAfterThreeSeconds();
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(MainWindowTest, WelcomeWindowIsPaintedAtOnceAndClosed)
{
    window->showWelcome();
    // The welcome window is looked up as a child of the main window by its object name.
    QWidget* welcome = window->findChild<QWidget*>(QStringLiteral("welcomeWindow"));
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_TRUE(welcome->windowFlags() & Qt::FramelessWindowHint);
    QLabel* line = welcome->findChild<QLabel*>(QStringLiteral("welcomeText"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("SETTING UP VENDRA FOR THE FIRST TIME........"));
    window->closeWelcome();
    EXPECT_FALSE(welcome->isVisible());
}

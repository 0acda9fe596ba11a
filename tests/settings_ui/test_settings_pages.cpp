/*
 * Google Test checks of the settings tabs of MainWindow, driven through a scripted interaction
 * that logs every message and question and hands back queued answers. Each test may first open a
 * copy of the demo catalogue, then builds the window with the settings pages installed. It drives
 * the window with tab switches, key events and button clicks, and checks the logged messages, the
 * widget contents and the stored company profile row. The fixture's ModelContract watches the
 * shipping grid's model for the whole test, and TearDown fails the test if the contract recorded
 * any failure.
 */
#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsPages.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/ModelContract.h"
#include "support/OpenCatalog.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"
#include "support/UiTestHelpers.h"
#include "support/WindowScriptedInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Expected message lines as the scripted interaction logs them and as ui.messages() returns them.
const QString noCatalog = QStringLiteral("info: You must Select or Create a CATALOG!");
const QString invalidPaths = QStringLiteral("info: The paths for this project are invalid, Please correct!");
const QString saved = QStringLiteral("info: Changes Saved!");

// Sends a single key press with no release. QApplication::sendEvent delivers it straight to the
// target, so its effect can be checked as soon as this returns.
void press(QWidget* target, int key, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

void typeInto(QWidget* target, const QString& text)
{
    // Each character goes out with key code 0 and only its text, so the widget inserts the text
    // instead of acting on a key code.
    for (const QChar c : text)
        press(target, 0, QString(c));
}

class SettingsPagesTest : public testing::Test
{
protected:
    // Copies ct_demo.mdb into the test home and creates real folders for the three HTML and image
    // paths. The UPDATE has no WHERE, so it points every profile row at those folders, each path
    // ending in a slash.
    void openDemoCatalogue()
    {
        openCatalogCopy(home, state, QStringLiteral("ct_demo.mdb"), ConfigDb::NoConfig);
        const QString folder = home.file(QStringLiteral("test/"));
        QDir().mkpath(folder + QStringLiteral("html_www"));
        QDir().mkpath(folder + QStringLiteral("html_loc/images"));
        state.catalogDb->run(QStringLiteral("UPDATE \"company profile\" SET \"WWW HTML path\" = ?, "
                                            "\"Local HTML path\" = ?, \"Local image path\" = ?"),
            {QString(folder + QStringLiteral("html_www/")), QString(folder + QStringLiteral("html_loc/")),
                QString(folder + QStringLiteral("html_loc/images/"))});
        // Only the local image path is copied into the in-memory paths; the other paths exist only
        // in the stored row.
        state.paths.localImagePath = folder + QStringLiteral("html_loc/images/");
    }

    // Order matters here: programDir is set before the window is built, and the interaction is
    // attached and set before the pages are installed. The two scheme names are what the company
    // page's scheme box is expected to offer (two entries).
    void makeWindow()
    {
        state.programDir = home.path();
        window = std::make_unique<MainWindow>(state);
        ui.attach(*window, state);
        window->setInteraction(&ui);
        window->setSchemeList({QStringLiteral("Toolbar on Top"), QStringLiteral("Plain")});
        installSettingsPages(*window, state);
        // The grid's model is watched only when the grid exists, so a missing grid skips the
        // contract checks instead of crashing the setup.
        if (auto* grid = page(ShippingPage)->findChild<QTableView*>(QStringLiteral("shippingGrid")))
            models.watch(grid->model());
    }

    // Any model contract breach seen during the test makes the failure list non-empty, and the
    // test fails here.
    void TearDown() override { EXPECT_EQ(models.failures(), QStringList()); }

    QWidget* page(int index) const { return window->settingsPageWidget(index); }
    QTabWidget* tabs() const { return window->settingsTabs(); }
    // Returns the first push button on the page whose caption matches exactly, or nullptr. Callers
    // click the result directly, so a wrong caption crashes the test rather than failing it.
    QPushButton* button(int index, const QString& caption) const
    {
        for (QPushButton* b : page(index)->findChildren<QPushButton*>()) {
            if (b->text() == caption)
                return b;
        }
        return nullptr;
    }
    // Reads the first profile row again on every call, so it sees writes made after the page
    // loaded.
    Record profile() const { return rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile")).first(); }

    TestHome home;
    AppState state;
    WindowScriptedInteraction ui;
    std::unique_ptr<MainWindow> window;
    ModelContract models; // after the window: stops watching before the models go
};

// The loop starts at 1. Each other tab must bounce back to ItemsCatsPage and show the no-catalogue
// message exactly once.
TEST_F(SettingsPagesTest, WithoutACatalogueEveryTabLeadsBackToItemsCats)
{
    makeWindow();
    for (int index = 1; index < MainWindow::pageCount; ++index) {
        // Clearing the log each round checks each tab's message on its own.
        ui.log.clear();
        tabs()->setCurrentIndex(index);
        EXPECT_EQ(tabs()->currentIndex(), ItemsCatsPage) << index;
        EXPECT_EQ(ui.messages(), QStringList {noCatalog}) << index;
    }
}

// Without a ready catalogue and with empty paths, asking for the company page must land on the
// paths page instead. That page fills its boxes from the stored profile and copies them back into
// state.paths. UPDATE then saves and marks the catalogue ready.
TEST_F(SettingsPagesTest, InvalidPathsLeadToThePathsPageShowingTheStoredPaths)
{
    openDemoCatalogue();
    state.catalogReady = false;
    state.paths = {};
    makeWindow();
    tabs()->setCurrentIndex(CompanyInformationPage);
    EXPECT_EQ(tabs()->currentIndex(), PathsPage);
    EXPECT_EQ(ui.messages(), QStringList {invalidPaths});
    auto* localImages = page(PathsPage)->findChild<QLineEdit*>(QStringLiteral("Local Image Path"));
    ASSERT_TRUE(localImages);
    EXPECT_EQ(localImages->text(), profile().text(QStringLiteral("Local image path")));
    EXPECT_EQ(state.paths.localImagePath, localImages->text());

    ui.log.clear();
    button(PathsPage, QStringLiteral("UPDATE"))->click();
    EXPECT_EQ(ui.messages(), QStringList {saved});
    EXPECT_TRUE(state.catalogReady);
}

TEST_F(SettingsPagesTest, TheCompanyPageLoadsWhenShownAndUpdateSavesTypedValues)
{
    openDemoCatalogue();
    makeWindow();
    tabs()->setCurrentIndex(CompanyInformationPage);
    // Showing the page loads its values without any message.
    EXPECT_TRUE(ui.messages().isEmpty());
    auto* name = page(CompanyInformationPage)->findChild<QLineEdit*>(QStringLiteral("company name"));
    auto* startFile = page(CompanyInformationPage)->findChild<QLineEdit*>(QStringLiteral("Start File"));
    auto* schemes = page(CompanyInformationPage)->findChild<QComboBox*>(QStringLiteral("catalog scheme"));
    ASSERT_TRUE(name && startFile && schemes);
    EXPECT_EQ(name->text(), QStringLiteral("Juniper Lane Home Goods"));
    EXPECT_EQ(schemes->count(), 2);
    EXPECT_EQ(schemes->currentText(), profile().text(QStringLiteral("catalog scheme")));

    // The typed text is appended to the loaded name, and its apostrophes must survive the save.
    typeInto(name, QStringLiteral(" O'Brien's"));
    startFile->selectAll();
    // Clearing Start File leads to index.htm, both in the stored row and in the box.
    press(startFile, Qt::Key_Delete);
    button(CompanyInformationPage, QStringLiteral("UPDATE"))->click();
    EXPECT_EQ(ui.messages(), QStringList {saved});
    EXPECT_EQ(profile().text(QStringLiteral("company name")), QStringLiteral("Juniper Lane Home Goods O'Brien's"));
    EXPECT_EQ(profile().text(QStringLiteral("Start File")), QStringLiteral("index.htm"));
    EXPECT_EQ(startFile->text(), QStringLiteral("index.htm"));
}

// The grid shows ten slots of one shipping class, starting at class " 1" (the class texts carry a
// leading blank). Only class 1 lets its type column be changed.
TEST_F(SettingsPagesTest, TheShippingGridFollowsTheTypingRules)
{
    openDemoCatalogue();
    makeWindow();
    tabs()->setCurrentIndex(ShippingPage);
    auto* grid = page(ShippingPage)->findChild<QTableView*>(QStringLiteral("shippingGrid"));
    auto* classes = page(ShippingPage)->findChild<QComboBox*>(QStringLiteral("shippingClass"));
    ASSERT_TRUE(grid && classes);
    ASSERT_EQ(grid->model()->rowCount(), 10);
    EXPECT_EQ(classes->currentText(), QStringLiteral(" 1"));
    // Finds the first row with an empty type column, or -1 if all ten are used.
    const int freeSlot = [&] {
        for (int row = 0; row < 10; ++row) {
            if (grid->model()->index(row, 0).data().toString().isEmpty())
                return row;
        }
        return -1;
    }();
    ASSERT_GE(freeSlot, 0);

    grid->setCurrentIndex(grid->model()->index(freeSlot, 1));
    // A rate typed into a row with no shipping type gives the warning. A following 0 is accepted
    // without a message.
    press(grid, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: You must supply a shipping type!")});
    ui.log.clear();
    press(grid, Qt::Key_0, QStringLiteral("0"));
    EXPECT_TRUE(ui.messages().isEmpty());

    // activated is emitted by hand because setCurrentIndex does not emit it. Index 3 is the fourth
    // class, " 4".
    Q_EMIT classes->activated(3);
    EXPECT_EQ(classes->currentText(), QStringLiteral(" 4"));
    // In class 4 the type column is read-only and the rate column stays editable.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    const QString before = grid->model()->index(0, 0).data().toString();
    ui.log.clear();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    press(grid, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(ui.messages(),
        QStringList {QStringLiteral("info: You can only add/modify/delete Shipping types from shipping Class 1!")});
    // The refused key leaves the type as it was.
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), before);
}

// The editable name box starts at SIZE with three options. Typing another stored name, in lower
// case, switches the table to that field's four options.
TEST_F(SettingsPagesTest, TheOrderFieldBoxShowsTheOptionsOfWhatItSays)
{
    openDemoCatalogue();
    makeWindow();
    tabs()->setCurrentIndex(OrderFieldsPage);
    auto* name = page(OrderFieldsPage)->findChild<QComboBox*>(QStringLiteral("orderFieldName"));
    auto* options = page(OrderFieldsPage)->findChild<QTableWidget*>(QStringLiteral("options"));
    ASSERT_TRUE(name && options);
    EXPECT_EQ(name->currentText(), QStringLiteral("SIZE"));
    EXPECT_EQ(options->rowCount(), 3);

    name->lineEdit()->selectAll();
    typeInto(name->lineEdit(), QStringLiteral("recipient's card"));
    EXPECT_EQ(name->currentText(), QStringLiteral("recipient's card"));
    EXPECT_EQ(options->rowCount(), 4);
    EXPECT_EQ(options->item(1, 0)->text(), QStringLiteral("Happy Birthday"));

    // The answer is queued before the click so the name prompt gets it right away. The box shows
    // the name as typed. findText matches case-sensitively by default, so the list is checked for
    // the upper-case WIDTH.
    ui.promptAnswers.enqueue(QStringLiteral("Width"));
    button(OrderFieldsPage, QStringLiteral("ADD ORDER FIELD"))->click();
    EXPECT_EQ(name->currentText(), QStringLiteral("Width"));
    EXPECT_EQ(options->rowCount(), 1);
    EXPECT_GE(name->findText(QStringLiteral("WIDTH")), 0);
}

TEST_F(SettingsPagesTest, PreferencesCommandOpensTheDialogAndUpdateStores)
{
    openDemoCatalogue();
    makeWindow();
    // The flag is set in the database after the window is built. wasChecked then shows that the
    // dialog reads the stored value when it opens.
    state.catalogDb->run(QStringLiteral("UPDATE \"company profile\" SET \"auto refresh\" = 1"));
    bool wasChecked = false;
    // The callback runs once the modal dialog is up. It unticks the only checked box it finds and
    // clicks UPDATE, which closes the dialog so runCommand can return.
    answerNextModal([&](QWidget* dialog) {
        auto* box = dialog->findChild<QCheckBox*>();
        wasChecked = box->isChecked();
        box->setChecked(false);
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("UPDATE"))
                b->click();
        }
    });
    window->runCommand(CommandId::preferences);
    EXPECT_TRUE(wasChecked);
    // Both the stored column and the in-memory setting must become 0.
    EXPECT_EQ(profile().integer(QStringLiteral("auto refresh")), 0);
    EXPECT_EQ(state.autoRefresh, 0);
    EXPECT_EQ(ui.messages(), QStringList {saved});
}

// With no catalogue open, showCatalogPaths still copies state.paths into the paths boxes.
TEST_F(SettingsPagesTest, OpenedPathsReachThePathsBoxes)
{
    makeWindow();
    state.paths.ftpUrl = QStringLiteral("ftp.example.com");
    showCatalogPaths(*window);
    EXPECT_EQ(
        page(PathsPage)->findChild<QLineEdit*>(QStringLiteral("FTP Url"))->text(), QStringLiteral("ftp.example.com"));
}

// The SSH key is chosen with a file chooser that starts in the folder of the key named, or the program's; a
// cancelled choice leaves the box as it was.
TEST_F(SettingsPagesTest, TheSshKeyBrowseButtonPutsTheChosenFileIntoItsBox)
{
    openDemoCatalogue();
    makeWindow();
    showCatalogPaths(*window);
    tabs()->setCurrentIndex(PathsPage);
    auto* box = page(PathsPage)->findChild<QLineEdit*>(QStringLiteral("SSH Key"));
    auto* browse = page(PathsPage)->findChild<QPushButton*>(QStringLiteral("SSH Key Browse"));
    ASSERT_TRUE(box);
    ASSERT_TRUE(browse);
    const QString keys = home.file(QStringLiteral("keys/"));
    QDir().mkpath(keys);
    // Filter text the interaction logs after the start folder of each file chooser.
    const QString filter = QStringLiteral(" [All Files (*.*)|*.*]");

    ui.log.clear();
    // With no key set yet, the first chooser starts in programDir. The chosen file goes into the
    // box and into state.paths.
    ui.fileAnswers << QString(keys + QStringLiteral("id_ed25519"));
    browse->click();
    EXPECT_EQ(box->text(), keys + QStringLiteral("id_ed25519"));
    EXPECT_EQ(state.paths.sshKey, box->text());
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("chooseFile: ") + state.programDir + filter});

    ui.log.clear();
    // nullopt stands for a cancelled chooser. This one starts in the folder of the key now named,
    // without its trailing slash.
    ui.fileAnswers << std::nullopt;
    browse->click();
    EXPECT_EQ(box->text(), keys + QStringLiteral("id_ed25519"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("chooseFile: ") + home.file(QStringLiteral("keys")) + filter});

    // UPDATE stores the chosen key under the SSH key column.
    button(PathsPage, QStringLiteral("UPDATE"))->click();
    EXPECT_EQ(profile().text(QStringLiteral("SSH key")), keys + QStringLiteral("id_ed25519"));
}

TEST_F(SettingsPagesTest, SwitchingTabsAsksAboutTypedChangesOnlyWhenThereAreSome)
{
    // Each case runs from a freshly reloaded company page, optionally types " Ltd", answers the
    // three-way question, and checks the tab and stored name that follow.
    struct Case
    {
        const char* name;
        bool typed;
        Interaction::Answer answer;
        int pageAfter;
        const char* stored; // the company name in the catalogue afterwards
        const char* shownBack; // what the box holds when the page is shown again
    };
    const char* original = "Juniper Lane Home Goods";
    const char* typedName = "Juniper Lane Home Goods Ltd";
    // Cancel is queued in the first case too. If a question were wrongly asked with nothing typed,
    // the tab would stay put and the case would fail.
    const Case cases[] = {
        {"nothing typed", false, Interaction::Answer::Cancel, ShippingPage, original, original},
        {"Yes", true, Interaction::Answer::Yes, ShippingPage, typedName, typedName},
        {"No", true, Interaction::Answer::No, ShippingPage, original, original},
        {"Cancel", true, Interaction::Answer::Cancel, CompanyInformationPage, original, typedName},
    };
    openDemoCatalogue();
    makeWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the stored name and reloads the page by leaving the tab and coming back, so each
        // case starts from the original.
        state.catalogDb->run(
            QStringLiteral("UPDATE \"company profile\" SET \"company name\" = ?"), {QString::fromLatin1(original)});
        tabs()->setCurrentIndex(ItemsCatsPage);
        tabs()->setCurrentIndex(CompanyInformationPage);
        auto* name = page(CompanyInformationPage)->findChild<QLineEdit*>(QStringLiteral("company name"));
        ASSERT_EQ(name->text(), QString::fromLatin1(original));
        if (c.typed)
            typeInto(name, QStringLiteral(" Ltd"));
        ui.log.clear();
        ui.threeWayAnswers.enqueue(c.answer);

        tabs()->setCurrentIndex(ShippingPage);
        const QString question = QStringLiteral("ask3: Save the changes to Company Information?");
        if (c.typed)
            EXPECT_EQ(ui.messages().value(0), question);
        else
            EXPECT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messages().join(u'|'));
        // Drops an answer left unused by the untyped case so it cannot answer a later case.
        ui.threeWayAnswers.clear();
        EXPECT_EQ(tabs()->currentIndex(), c.pageAfter);
        EXPECT_EQ(profile().text(QStringLiteral("company name")), QString::fromLatin1(c.stored));
        // The page is shown again only after it was left. After Cancel, the box must still hold
        // the unsaved typing.
        if (c.pageAfter != CompanyInformationPage) {
            ui.log.clear();
            tabs()->setCurrentIndex(CompanyInformationPage);
        }
        EXPECT_EQ(name->text(), QString::fromLatin1(c.shownBack));
    }
}

// At the window's smallest size every control of every page can still be brought into view.
TEST_F(SettingsPagesTest, EveryControlIsReachableAtTheSmallestWindowSize)
{
    openDemoCatalogue();
    makeWindow();
    window->show();
    window->resize(300, 200); // snaps to the minimum
    QCoreApplication::processEvents();
    // Each page from CompanyInformationPage on sits in its own scroll area named settingsScroll
    // followed by its index.
    for (int index = CompanyInformationPage; index < MainWindow::pageCount; ++index) {
        SCOPED_TRACE(tabs()->tabText(index).toStdString());
        tabs()->setCurrentIndex(index);
        ASSERT_EQ(tabs()->currentIndex(), index);
        QCoreApplication::processEvents();
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("settingsScroll%1").arg(index));
        ASSERT_TRUE(scroll);
        const QRect viewport = scroll->viewport()->rect();
        ASSERT_GT(viewport.width(), 0);
        ASSERT_GT(viewport.height(), 0);
        int checked = 0;
        // Only controls that are visible on the page and reachable by Tab are checked.
        for (QWidget* control : page(index)->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(page(index)) || !(control->focusPolicy() & Qt::TabFocus))
                continue;
            // Scrolled as far as needed to show the whole control, or its top-left part when it is larger than the
            // view; the bars stop at their ends if the page gives them too little room.
            const QRect inContent(control->mapTo(scroll->widget(), QPoint()), control->size());
            // Example with a 300-wide view: a control spanning 500..599 gives min(500, 600-300) =
            // 300, which puts its right edge at the view's right. One spanning 500..899 gives
            // min(500, 600) = 500, which shows its left part. A result below 0 clamps to 0.
            const auto reach
                = [](int start, int end, int room) { return std::max(0, std::min(start, end + 1 - room)); };
            scroll->horizontalScrollBar()->setValue(reach(inContent.left(), inContent.right(), viewport.width()));
            scroll->verticalScrollBar()->setValue(reach(inContent.top(), inContent.bottom(), viewport.height()));
            QCoreApplication::processEvents();
            const QRect shown(control->mapTo(scroll->viewport(), QPoint()), control->size());
            // A control larger than the view fills it; any other shows whole.
            EXPECT_EQ((viewport & shown).size(), shown.size().boundedTo(viewport.size()))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " in "
                << viewport.width() << "x" << viewport.height();
            ++checked;
        }
        // A page with no checkable control would pass trivially, so at least one is required.
        EXPECT_GT(checked, 0);
    }
}

// The pages start at the same top-left place, and their boxes show what they usually hold.
TEST_F(SettingsPagesTest, PagesSitTopLeftAndTheirBoxesShowTheirValuesWhole)
{
    openDemoCatalogue();
    makeWindow();
    window->show();
    // Checked at a large size and at a small one.
    for (const QSize size : {QSize(1280, 800), QSize(641, 436)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window->resize(size);
        QCoreApplication::processEvents();
        // The first page's offset inside its tab becomes the reference that every other page must
        // match.
        std::optional<QPoint> corner;
        for (int index = CompanyInformationPage; index < MainWindow::pageCount; ++index) {
            tabs()->setCurrentIndex(index);
            QCoreApplication::processEvents();
            const QPoint place = page(index)->mapTo(tabs()->currentWidget(), QPoint());
            if (!corner)
                corner = place;
            EXPECT_EQ(place, *corner) << tabs()->tabText(index).toStdString();
        }
        tabs()->setCurrentIndex(CompanyInformationPage);
        QCoreApplication::processEvents();
        for (QLineEdit* box : page(CompanyInformationPage)->findChildren<QLineEdit*>()) {
            const int needed = box->fontMetrics().horizontalAdvance(box->text());
            // The 4 pixels leave room for the line edit's own inner margins, so the text must fit
            // with space to spare.
            EXPECT_LT(needed, box->contentsRect().width() - 4) << box->objectName().toStdString();
        }
    }
}

} // namespace

/*
 * Tests the home page dialog as it is reached from the editor window. The fixture installs the
 * home page editor with the window's state and scripted colour chooser. withDialog rebuilds the
 * tree, selects the "HOME PAGE" row, queues the handler for the modal "homePageDialog", then runs
 * openSelectedRow, so the handler works inside the open dialog. Results are read afterwards from
 * the first "company profile" row, the scripted ui messages and the window. The tests cover
 * loading stored fields, saving typed text and chosen colours, the save question on Escape, and
 * tab order.
 */
#include "app/CommandTable.h"
#include "app/ui/DesignCommands.h"
#include "design/ui/HomePageDialog.h"
#include "editor_ui/EditorWindowFixture.h"
#include "support/DialogHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class HomePageDialogTest : public EditorWindowTest
{
protected:
    // Runs in the constructor, so each test's window already has the editor when withDialog opens
    // the row.
    HomePageDialogTest() { installHomePageEditor(*window, state, colors); }

    // Opens the home row and lets act work in the dialog; act must close it.
    void withDialog(const std::function<void(QWidget*)>& act)
    {
        // The tree is rebuilt first, so selectRow searches the current rows.
        editor->refreshTree(false);
        selectRow(QStringLiteral("HOME PAGE"));
        // Queued before runCommand because the command opens the dialog modally and act must close
        // it.
        answerModalNamed(QStringLiteral("homePageDialog"), act);
        window->runCommand(CommandId::openSelectedRow);
    }
    // The tests treat the first stored profile row as the one the dialog edits.
    Record profile() { return rowsInStoredOrder(db(), QStringLiteral("company profile")).first(); }
};

TEST_F(HomePageDialogTest, TheHomeRowOpensTheDialogOnTheStoredRowAndExitRefillsTheSchemeList)
{
    // The profile is written directly in SQL, so the fields can be compared with known text;
    // marquee shows in "Home Page Description".
    db().run(QStringLiteral("UPDATE \"company profile\" SET title = 'Stored title', marquee = 'Line one'"));
    window->show();
    // The scheme list is emptied first, so a non-empty list afterwards shows that EXIT refilled
    // it.
    window->setSchemeList({});
    QString title, description;
    QStringList clipped;
    withDialog([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("HOME PAGE INFO"));
        title = childNamed<QLineEdit>(d, QStringLiteral("Site Title"))->text();
        description = childNamed<QPlainTextEdit>(d, QStringLiteral("Home Page Description"))->toPlainText();
        // Read inside the handler, while the dialog is still shown; the checks run after it
        // closes.
        clipped = clippedWidgets(d);
        buttonWithText(d, QStringLiteral("EXIT"))->click();
    });
    EXPECT_EQ(title, QStringLiteral("Stored title"));
    EXPECT_EQ(description, QStringLiteral("Line one"));
    EXPECT_EQ(clipped, QStringList());
    EXPECT_FALSE(window->schemeList().isEmpty());
    EXPECT_FALSE(window->findChild<HomePageDialog*>()->isVisible());
}

TEST_F(HomePageDialogTest, TypingThenSavingStoresTheFieldsAndTheHeldColours)
{
    window->show();
    // One answer for the single PAGE TEXT COLOR click. It should appear on label "color 5" and be
    // stored as "home page frg color".
    colors.answers.enqueue(QStringLiteral("#0000FF"));
    QString shownColour;
    withDialog([&](QWidget* d) {
        // keyClicks appends to the stored keywords, hence the endsWith check below.
        QTest::keyClicks(childNamed<QLineEdit>(d, QStringLiteral("Meta Keywords")), QStringLiteral(" vases"));
        childNamed<QPushButton>(d, QStringLiteral("PAGE TEXT COLOR"))->click();
        shownColour = childNamed<QLabel>(d, QStringLiteral("color 5"))->text();
        buttonWithText(d, QStringLiteral("SAVE PAGE"))->click();
        EXPECT_TRUE(d->isVisible()); // SAVE PAGE leaves the dialog open
        buttonWithText(d, QStringLiteral("EXIT"))->click();
    });
    EXPECT_EQ(colors.opened.size(), 1);
    EXPECT_EQ(shownColour, QStringLiteral("#0000FF"));
    EXPECT_TRUE(profile().text(QStringLiteral("metakey")).endsWith(QStringLiteral(" vases")));
    EXPECT_EQ(profile().text(QStringLiteral("home page frg color")), QStringLiteral("#0000FF"));
    // The only message is the save notice: EXIT after SAVE PAGE asks nothing.
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Changes Saved!")});
}

// Closing the window with Escape is EXIT: typed changes are asked about first.
TEST_F(HomePageDialogTest, EscapeAsksAboutTypedChangesBeforeTheDialogCloses)
{
    window->show();
    const QString before = profile().text(QStringLiteral("title"));
    bool stayedOnCancel = false;
    withDialog([&](QWidget* d) {
        QTest::keyClicks(childNamed<QLineEdit>(d, QStringLiteral("Site Title")), QStringLiteral(" typed"));
        // Cancel on the first Escape keeps the dialog open; No on the second closes it unsaved.
        // The same question is asked both times.
        ui.threeWayAnswers.enqueue(Interaction::Answer::Cancel);
        QTest::keyClick(d, Qt::Key_Escape);
        stayedOnCancel = d->isVisible();
        ui.threeWayAnswers.enqueue(Interaction::Answer::No);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(stayedOnCancel);
    EXPECT_FALSE(window->findChild<HomePageDialog*>()->isVisible());
    const QString question = QStringLiteral("ask3: Save the changes to HOME PAGE INFO?");
    EXPECT_EQ(ui.messages(), (QStringList {question, question}));
    EXPECT_EQ(profile().text(QStringLiteral("title")), before) << "No leaves without saving";
}

TEST_F(HomePageDialogTest, TheTabOrderFollowsTheFieldsAsTheyAreRead)
{
    window->show();
    QStringList order;
    withDialog([&](QWidget* d) {
        QWidget* first = childNamed<QPlainTextEdit>(d, QStringLiteral("Home Page Description"));
        QWidget* w = first;
        // Nine steps, one for each expected name.
        for (int i = 0; i < 9; ++i) {
            order << w->objectName();
            w = w->nextInFocusChain();
            // Skips widgets without Qt::TabFocus, as the Tab key would.
            while (w && w != first && !(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
        }
        buttonWithText(d, QStringLiteral("EXIT"))->click();
    });
    EXPECT_EQ(order,
        (QStringList {"Home Page Description", "Site Title", "Meta Description", "Meta Keywords", "Hidden Text",
            "Home Page Sound", "Home Sound BROWSE", "MENU TREE BACKGROUND", "MENU TREE TEXT COLOR"}));
}

} // namespace

/*
 * Tests the scheme editor against a config database opened in a fresh TestHome with a "schemes"
 * table, which these tests find holding three rows. The dialog is built on the fixture's state,
 * scripted interaction and scripted colour chooser. withDialog queues a handler for the modal
 * "schemesInfo", casts the widget to SchemeEditorDialog and calls openEditor. Checks read the
 * stored rows, the ui message log and the chooser's record of opened values. Last, a MainWindow
 * test checks that the "Modify Schemes" command wires the editor to the real colour chooser.
 */
#include "app/CommandTable.h"
#include "app/ui/DesignCommands.h"
#include "app/ui/MainWindow.h"
#include "design/ui/ColorChooserDialog.h"
#include "design/ui/SchemeEditorDialog.h"
#include "design/ui/SelectSchemeWindow.h"
#include "session/AppState.h"
#include "store/Database.h"
#include "store/Schemes.h"
#include "store/Tables.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/ScriptedChoosers.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sends one KeyPress per character, carrying only the text with key code 0, so the field inserts
// the character at its cursor.
void typeInto(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &event);
    }
}

class SchemeEditorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // programDir points into the test home before the config database is opened there.
        state.programDir = home.path();
        state.configDb = Database::open(home.file(QStringLiteral("config.mdb")), {QStringLiteral("schemes")});
    }

    // Opens the dialog and lets act work in it; act must close it.
    void withDialog(const std::function<void(SchemeEditorDialog*)>& act)
    {
        answerModalNamed(
            QStringLiteral("schemesInfo"), [act](QWidget* d) { act(static_cast<SchemeEditorDialog*>(d)); });
        dialog.openEditor();
    }

    QString position(QWidget* d) { return childNamed<QLabel>(d, QStringLiteral("position"))->text(); }
    // QList::value returns an empty Record for an index past the end instead of failing.
    Record row(int index) { return rowsInStoredOrder(*state.configDb, QStringLiteral("schemes")).value(index); }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    ScriptedColorChooser colors;
    // Declared after state, ui and colors, so all three exist when the dialog takes them.
    SchemeEditorDialog dialog {state, ui, colors};
};

TEST_F(SchemeEditorDialogTest, ShowsTheFirstRowAndStoresItWhenMovingOn)
{
    withDialog([&](SchemeEditorDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("SCHEMES INFO"));
        EXPECT_EQ(d->field(SchemeName)->text(), QStringLiteral("Toolbar on Top"));
        EXPECT_EQ(d->field(ThumbHeight)->text(), QStringLiteral("100"));
        EXPECT_EQ(position(d), QStringLiteral("Scheme 1 of 3"));

        // The text " 2" is appended to the name. Moving to the next row stores it, which is why
        // row 0 reads "Toolbar on Top 2" after EXIT with no messages logged.
        typeInto(d->field(SchemeName), QStringLiteral(" 2"));
        childNamed<QToolButton>(d, QStringLiteral("next"))->click();
        EXPECT_EQ(position(d), QStringLiteral("Scheme 2 of 3"));
        EXPECT_EQ(d->field(SchemeName)->text(), QStringLiteral("Toolbar on Bottom"));
        childNamed<QToolButton>(d, QStringLiteral("last"))->click();
        EXPECT_EQ(position(d), QStringLiteral("Scheme 3 of 3"));
        childNamed<QPushButton>(d, QStringLiteral("EXIT"))->click();
    });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(row(0).text(QStringLiteral("scheme name")), QStringLiteral("Toolbar on Top 2"));
    EXPECT_TRUE(ui.log.isEmpty());
}

TEST_F(SchemeEditorDialogTest, ColourButtonsAskTheChooserAndShowTheAnswer)
{
    // Answers are consumed in click order: the image name for the background button, the colour
    // for the link button.
    colors.answers.enqueue(QStringLiteral("LINEN.JPG"));
    colors.answers.enqueue(QStringLiteral("#00FF00"));
    withDialog([&](SchemeEditorDialog* d) {
        const QString background = row(0).text(QStringLiteral("item bkg color"));
        const QString link = row(0).text(QStringLiteral("toolbar link color"));
        d->colorButton(ItemBkgColor)->click();
        d->colorButton(ToolbarLinkColor)->click();
        // Each opened entry is the stored value followed by two flags, " 0 1" for the background
        // button and " 0 0" for the link button.
        EXPECT_EQ(colors.opened, (QStringList {background + QStringLiteral(" 0 1"), link + QStringLiteral(" 0 0")}));
        EXPECT_EQ(d->colorButton(ItemBkgColor)->toolTip(), QStringLiteral("LINEN.JPG"));
        // The link button keeps its caption, while the background button shows its answer as a
        // tooltip.
        EXPECT_EQ(d->colorButton(ToolbarLinkColor)->text(), QStringLiteral("LINK COLOR"));
        childNamed<QPushButton>(d, QStringLiteral("SAVE SCHEME"))->click();
        // The values were stored by SAVE SCHEME, which logs a single "Scheme Saved!"; close() adds
        // no message.
        d->close();
    });
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Scheme Saved!")});
    EXPECT_EQ(row(0).text(QStringLiteral("item bkg color")), QStringLiteral("LINEN.JPG"));
    EXPECT_EQ(row(0).text(QStringLiteral("toolbar link color")), QStringLiteral("#00FF00"));
}

TEST_F(SchemeEditorDialogTest, ListSchemesPicksInTheSelectSchemeWindow)
{
    withDialog([&](SchemeEditorDialog* d) {
        // The nested handler answers the select-scheme window. Clicking item 2 picks the third
        // scheme, "Toolbar on Left".
        answerModalNamed(QStringLiteral("selectScheme"), [](QWidget* w) {
            auto* list = childNamed<QListWidget>(w, QStringLiteral("schemeNames"));
            ASSERT_EQ(list->count(), 3);
            Q_EMIT list->itemClicked(list->item(2));
        });
        childNamed<QPushButton>(d, QStringLiteral("LIST SCHEMES"))->click();
        EXPECT_EQ(d->field(SchemeName)->text(), QStringLiteral("Toolbar on Left"));

        // Leaving through exitList picks nothing: the name stays and the select window is hidden
        // again.
        answerModalNamed(QStringLiteral("selectScheme"),
            [](QWidget* w) { childNamed<QAction>(w, QStringLiteral("exitList"))->trigger(); });
        childNamed<QPushButton>(d, QStringLiteral("LIST SCHEMES"))->click();
        EXPECT_EQ(d->field(SchemeName)->text(), QStringLiteral("Toolbar on Left"));
        EXPECT_FALSE(dialog.selectSchemeWindow()->isVisible());
        d->close();
    });
}

TEST_F(SchemeEditorDialogTest, FileMenuAddsAndDeletesSchemes)
{
    withDialog([&](SchemeEditorDialog* d) {
        // A new row is blank apart from defaults such as ThumbWidth 75. Saving it without a name
        // only logs "You must Supply a Scheme Name" and stores nothing.
        childNamed<QAction>(d, QStringLiteral("addScheme"))->trigger();
        EXPECT_EQ(position(d), QStringLiteral("New Scheme"));
        EXPECT_EQ(d->field(SchemeName)->text(), QString());
        EXPECT_EQ(d->field(ThumbWidth)->text(), QStringLiteral("75"));
        childNamed<QPushButton>(d, QStringLiteral("SAVE SCHEME"))->click();

        // Answers "Are You Sure ?" with yes for the delete.
        ui.answers.enqueue(true);
        childNamed<QToolButton>(d, QStringLiteral("first"))->click();
        childNamed<QAction>(d, QStringLiteral("deleteScheme"))->trigger();
        // The unsaved new row was never stored, so deleting the first of three leaves two, with
        // the former second row shown.
        EXPECT_EQ(position(d), QStringLiteral("Scheme 1 of 2"));
        EXPECT_EQ(d->field(SchemeName)->text(), QStringLiteral("Toolbar on Bottom"));
        childNamed<QAction>(d, QStringLiteral("exit"))->trigger();
    });
    EXPECT_EQ(ui.messages(),
        (QStringList {QStringLiteral("info: You must Supply a Scheme Name"), QStringLiteral("ask: Are You Sure ?"),
            QStringLiteral("info: Scheme Deleted!")}));
}

TEST_F(SchemeEditorDialogTest, HiddenBetweenUsesItKeepsWhatWasTyped)
{
    withDialog([&](SchemeEditorDialog* d) {
        childNamed<QAction>(d, QStringLiteral("addScheme"))->trigger();
        typeInto(d->field(SchemeName), QStringLiteral("Half Done"));
        // Closing only hides the dialog: the fixture's dialog still holds the typed name and the
        // new-row state.
        d->close();
    });
    EXPECT_EQ(dialog.field(SchemeName)->text(), QStringLiteral("Half Done"));
    EXPECT_TRUE(dialog.logic().isNewRow());
    // The half-done row was never stored, so three schemes remain.
    EXPECT_EQ(schemeNamesInStoredOrder(*state.configDb).size(), 3);
}

TEST_F(SchemeEditorDialogTest, NothingIsClippedAtItsSmallestSize)
{
    withDialog([&](SchemeEditorDialog* d) {
        d->resize(d->minimumSizeHint());
        QApplication::processEvents();
        EXPECT_EQ(clippedWidgets(d), QStringList());
        d->close();
    });
}

// The program's own windows: "Modify Schemes" opens the dialog, whose colour buttons open "Choose Color" with the
// choices of the scheme editor.
TEST(DesignCommands, ModifySchemesOpensTheSchemeEditorWithTheColourChooser)
{
    TestHome home;
    AppState state;
    state.programDir = home.path();
    state.configDb = Database::open(home.file(QStringLiteral("config.mdb")), {QStringLiteral("schemes")});
    ScriptedInteraction ui;
    MainWindow window(state);
    window.setInteraction(&ui);
    // The result exposes the colour chooser and the scheme editor installed on this window; the
    // chooser is checked to be parented to the window.
    const DesignWindows windows = installDesignCommands(window, state, nullptr);
    ASSERT_TRUE(windows.colors && windows.schemes);
    EXPECT_EQ(windows.colors->parent(), &window);

    bool opened = false;
    answerModalNamed(QStringLiteral("schemesInfo"), [&](QWidget* d) {
        opened = true;
        const auto* schemes = static_cast<SchemeEditorDialog*>(d);
        // The background button offers an image and the text colour button does not. The
        // scheme-setting option is hidden in both cases.
        for (const auto& [value, imageOffered] :
            {std::pair {CatPageBkgColor, true}, std::pair {CatPageFrgColor, false}}) {
            answerModalNamed(QStringLiteral("chooseColor"), [imageOffered](QWidget* c) {
                EXPECT_FALSE(
                    childNamed<QRadioButton>(c, QStringLiteral("USE SETTING SPECIFIED IN SCHEME"))->isVisible());
                EXPECT_EQ(
                    childNamed<QRadioButton>(c, QStringLiteral("SPECIFY AN IMAGE TO USE"))->isVisible(), imageOffered);
                childNamed<QPushButton>(c, QStringLiteral("EXIT SELECTOR"))->click();
            });
            schemes->colorButton(value)->click();
        }
        d->close();
    });
    window.runCommand(CommandId::modifySchemes);
    EXPECT_TRUE(opened);
    // An empty log shows that opening, choosing and closing produced no message.
    EXPECT_TRUE(ui.log.isEmpty());
}

} // namespace

/*
 * Tests SchemeEditor, the dialog logic over the three-row schemes table of config.mdb in a test
 * home. Every call takes a ScriptedInteraction that logs messages and questions and hands out
 * queued answers; an unqueued yes/no counts as No. saveScheme runs schemeSaveChecks in order and
 * reports the first value missing. Moving between rows stores the row left without those checks,
 * but the store can still refuse it, and a refusal keeps the editor on the row. A new row from
 * addScheme that is left untouched is dropped.
 */
#include "design/SchemeEditor.h"
#include "session/AppState.h"
#include "store/Database.h"
#include "store/Schemes.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedChoosers.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {

// Messages as ScriptedInteraction logs them, kind before the colon; notSaved ends in a newline
// followed by the store's reason.
const QString saved = QStringLiteral("info: Scheme Saved!");
const QString notSaved = QStringLiteral("info: The scheme could not be saved!\n");
const QString warning = QStringLiteral("info: WARNING! This feature should only be adjusted by users who have a FULL "
                                       "understanding of it's implications!");

// A program directory with the shipped config.mdb: "Toolbar on Top", "Toolbar on Bottom", "Toolbar on Left".
class SchemeEditorTest : public ::testing::Test
{
protected:
    // The program directory is the test home, the base the style sheet browse folders start from.
    void SetUp() override
    {
        state.programDir = home.path();
        state.configDb = Database::open(home.file(QStringLiteral("config.mdb")), {QStringLiteral("schemes")});
    }

    Database& db() { return *state.configDb; }
    QStringList names() { return schemeNamesInStoredOrder(db()); }
    // QList::value gives an empty Record past the end, so a missing row reads as empty instead of
    // failing.
    Record row(int index) { return rowsInStoredOrder(db(), QStringLiteral("schemes")).value(index); }

    // Every value SAVE SCHEME checks, filled in on a new row.
    void fillNewScheme(const QString& name)
    {
        // addScheme starts a new row with 75 for both thumbnail sizes, which is why the loop skips
        // those two.
        editor.addScheme();
        for (const SchemeCheck& check : schemeSaveChecks) {
            if (check.value == ThumbHeight || check.value == ThumbWidth)
                continue;
            // Colour values get a colour text and the rest a style sheet path under the test home,
            // which need not exist.
            const bool color = isSchemeColor(check.value);
            editor.setValue(check.value,
                check.value == SchemeName ? name
                    : color               ? QStringLiteral("#102030")
                                          : home.file(QStringLiteral("styles/x.sty")));
        }
    }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    SchemeEditor editor {state};
};

TEST_F(SchemeEditorTest, OpeningShowsTheFirstRow)
{
    editor.open(ui);
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Top"));
    EXPECT_EQ(editor.value(ThumbHeight), QStringLiteral("100"));
    EXPECT_EQ(editor.position(), 1);
    EXPECT_EQ(editor.rowCount(), 3);
    EXPECT_TRUE(ui.log.isEmpty());
}

TEST_F(SchemeEditorTest, SaveChecksTheValuesInOrder)
{
    // With value i and every later one empty, the message is the one for value i.
    for (std::size_t i = 0; i < schemeSaveChecks.size(); ++i) {
        // Round i empties check i and every later one while the earlier stay filled, so check i
        // fails first. The next round's addScheme drops the refused row.
        fillNewScheme(QStringLiteral("New"));
        for (std::size_t j = i; j < schemeSaveChecks.size(); ++j)
            editor.setValue(schemeSaveChecks[j].value, QString());
        ui.log.clear();
        editor.saveScheme(ui);
        EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: ") + QLatin1String(schemeSaveChecks[i].message)})
            << i;
        // takeNameFocus tells whether the failed check asked for focus on the name; it is true
        // only for the name check.
        EXPECT_EQ(editor.takeNameFocus(), schemeSaveChecks[i].value == SchemeName) << i;
    }
    // No round stored a row.
    EXPECT_EQ(names().size(), 3);
}

// The thumbnail checks come before the name, so the height message wins even though the name is
// also empty.
TEST_F(SchemeEditorTest, EmptiedThumbnailSizesAreRefusedBeforeTheName)
{
    editor.addScheme();
    editor.setValue(ThumbHeight, QString());
    editor.setValue(ThumbWidth, QString());
    editor.saveScheme(ui);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: You must supply a thumb nail height")});
}

TEST_F(SchemeEditorTest, ANewSchemeWithoutFramingStyleSheetsIsStored)
{
    editor.open(ui);
    fillNewScheme(QStringLiteral("Plain"));
    EXPECT_EQ(editor.value(ThumbHeight), QStringLiteral("75"));
    EXPECT_EQ(editor.value(ThumbWidth), QStringLiteral("75"));
    editor.saveScheme(ui);
    EXPECT_EQ(ui.messages(), QStringList {saved});
    EXPECT_EQ(names(),
        (QStringList {QStringLiteral("Toolbar on Top"), QStringLiteral("Toolbar on Bottom"),
            QStringLiteral("Toolbar on Left"), QStringLiteral("Plain")}));
    // Fields no check covers are stored as NULL rather than as empty text.
    const Record stored = row(3);
    EXPECT_EQ(stored.number(QStringLiteral("thumb height")), 75);
    EXPECT_EQ(stored.text(QStringLiteral("cat page vlink color")), QStringLiteral("#102030"));
    for (const char* field : {"framing style sheet 1", "framing style sheet 2", "line graphic", "order button"})
        EXPECT_TRUE(stored.value(QLatin1String(field)).isNull()) << field;
    // The dialog now shows the stored row.
    EXPECT_FALSE(editor.isNewRow());
    // The stored row is appended, so it is fourth; position counts from 1.
    EXPECT_EQ(editor.position(), 4);
    EXPECT_FALSE(editor.hasUnstoredChanges());
}

TEST_F(SchemeEditorTest, SavingARowKeepsTheValuesTheDialogDoesNotShow)
{
    editor.open(ui);
    editor.setValue(SchemeName, QStringLiteral("Top Renamed"));
    // A fractional size is stored as a number and shown back as typed.
    editor.setValue(ThumbWidth, QStringLiteral("90.5"));
    editor.saveScheme(ui);
    EXPECT_EQ(ui.messages(), QStringList {saved});
    const Record stored = row(0);
    EXPECT_EQ(stored.text(QStringLiteral("scheme name")), QStringLiteral("Top Renamed"));
    EXPECT_EQ(stored.number(QStringLiteral("thumb width")), 90.5);
    // Line graphic and home page button are not in the dialog, yet keep what the row held.
    EXPECT_EQ(stored.text(QStringLiteral("line graphic")), QStringLiteral("RULE.JPG"));
    EXPECT_EQ(stored.text(QStringLiteral("home page button")), QStringLiteral("BTN_HOME.JPG"));
    EXPECT_EQ(editor.value(ThumbWidth), QStringLiteral("90.5"));
}

TEST_F(SchemeEditorTest, ASaveTheStoreRefusesIsNeverReportedAsSaved)
{
    struct Case
    {
        SchemeValue value;
        const char* text;
        const char* reason;
    };
    // A name matching another scheme's regardless of case is refused, and so is a thumbnail text
    // that is not a plain finite number: "inf" as well as "75px".
    const Case cases[] = {
        {SchemeName, "toolbar ON LEFT", "A scheme called \"toolbar ON LEFT\" already exists."},
        {ThumbHeight, "big", "The thumb nail height must be a number."},
        {ThumbWidth, "75px", "The thumb nail width must be a number."},
        {ThumbWidth, "inf", "The thumb nail width must be a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new row and an existing one alike.
        for (bool isNew : {true, false}) {
            // open() starts on the first row; in the existing case the bad value goes into that
            // row.
            editor.open(ui);
            if (isNew)
                fillNewScheme(QStringLiteral("Fresh"));
            editor.setValue(c.value, QLatin1String(c.text));
            ui.log.clear();
            editor.saveScheme(ui);
            EXPECT_EQ(ui.messages(), QStringList {notSaved + QLatin1String(c.reason)});
            EXPECT_EQ(names().size(), 3);
            // The first stored row is unchanged either way.
            EXPECT_EQ(row(0).text(QStringLiteral("scheme name")), QStringLiteral("Toolbar on Top"));
            EXPECT_EQ(row(0).number(QStringLiteral("thumb height")), 100);
            EXPECT_EQ(editor.value(c.value), QLatin1String(c.text)); // what was typed stays
            // Without this, the next open() would try to store the bad value.
            editor.addScheme(); // drops it before the next round
        }
    }
    // Renaming a row to its own name in another case is no duplicate.
    editor.open(ui);
    // Only another row's name counts as a duplicate.
    editor.setValue(SchemeName, QStringLiteral("TOOLBAR ON TOP"));
    ui.log.clear();
    editor.saveScheme(ui);
    EXPECT_EQ(ui.messages(), QStringList {saved});
}

TEST_F(SchemeEditorTest, AddSchemeDropsTheUnstoredChangesAndAsksForTheName)
{
    editor.open(ui);
    editor.setValue(SchemeName, QStringLiteral("Changed"));
    editor.addScheme();
    EXPECT_TRUE(editor.isNewRow());
    EXPECT_TRUE(editor.takeNameFocus());
    EXPECT_EQ(editor.value(SchemeName), QString());
    EXPECT_EQ(editor.value(CatIndexBkgColor), QString());
    EXPECT_EQ(row(0).text(QStringLiteral("scheme name")), QStringLiteral("Toolbar on Top"));

    // Leaving the untouched new row drops it and goes on from the row shown before.
    editor.moveNext(ui);
    // The untouched new row goes without a question, and the move is made from row 1, the one
    // shown before the add.
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Bottom"));
    EXPECT_EQ(names().size(), 3);
    EXPECT_TRUE(ui.log.isEmpty());
}

TEST_F(SchemeEditorTest, MovingStoresTheRowLeftWithoutChecks)
{
    editor.open(ui);
    // Moving stores values saveScheme would refuse; the emptied colour is stored as NULL.
    editor.setValue(CatIndexBkgColor, QString());
    editor.setValue(SchemeName, QStringLiteral("Top, edited"));
    editor.moveNext(ui);
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(row(0).text(QStringLiteral("scheme name")), QStringLiteral("Top, edited"));
    EXPECT_TRUE(row(0).value(QStringLiteral("cat index bkg color")).isNull());
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Bottom"));

    // A new row that was typed into is stored too, and the moves go on from it.
    fillNewScheme(QStringLiteral("Half"));
    // The half-filled new row is appended on leaving, and movePrevious goes back from it to the
    // last stored scheme.
    editor.setValue(ItemStyleSheet, QString());
    editor.movePrevious(ui);
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(names().last(), QStringLiteral("Half"));
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Left"));
}

TEST_F(SchemeEditorTest, NavigationBarStopsAtTheEnds)
{
    editor.open(ui);
    const auto shown = [&] { return editor.value(SchemeName); };
    // A move past either end leaves the shown row as it is.
    editor.movePrevious(ui);
    EXPECT_EQ(shown(), QStringLiteral("Toolbar on Top"));
    editor.moveLast(ui);
    EXPECT_EQ(shown(), QStringLiteral("Toolbar on Left"));
    EXPECT_EQ(editor.position(), 3);
    editor.moveNext(ui);
    EXPECT_EQ(shown(), QStringLiteral("Toolbar on Left"));
    editor.movePrevious(ui);
    EXPECT_EQ(shown(), QStringLiteral("Toolbar on Bottom"));
    editor.moveFirst(ui);
    EXPECT_EQ(shown(), QStringLiteral("Toolbar on Top"));
}

TEST_F(SchemeEditorTest, AMoveTheStoreRefusesStaysOnTheRow)
{
    editor.open(ui);
    // The store refuses the duplicate name. The message is shown, the editor stays at position 1
    // with the typed name, and the stored row is unchanged.
    editor.setValue(SchemeName, QStringLiteral("Toolbar on Left"));
    editor.moveNext(ui);
    EXPECT_EQ(
        ui.messages(), QStringList {notSaved + QStringLiteral("A scheme called \"Toolbar on Left\" already exists.")});
    EXPECT_EQ(editor.position(), 1);
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Left"));
    EXPECT_EQ(row(0).text(QStringLiteral("scheme name")), QStringLiteral("Toolbar on Top"));
}

TEST_F(SchemeEditorTest, ReopeningStoresTheChangesAndShowsTheFirstRowAgain)
{
    editor.open(ui);
    editor.moveLast(ui);
    editor.setValue(ThumbHeight, QStringLiteral("64"));
    // open() stores the changed last row before showing the first again.
    editor.open(ui);
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Top"));
    EXPECT_EQ(row(2).number(QStringLiteral("thumb height")), 64);
}

TEST_F(SchemeEditorTest, DeleteAsksFirstAndShowsTheFirstRow)
{
    editor.open(ui);
    editor.moveNext(ui);
    // No answer is queued, so the question is answered No.
    editor.deleteScheme(ui); // No
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("ask: Are You Sure ?")});
    EXPECT_EQ(names().size(), 3);

    ui.log.clear();
    ui.answers.enqueue(true);
    editor.deleteScheme(ui);
    EXPECT_EQ(
        ui.messages(), (QStringList {QStringLiteral("ask: Are You Sure ?"), QStringLiteral("info: Scheme Deleted!")}));
    EXPECT_EQ(names(), (QStringList {QStringLiteral("Toolbar on Top"), QStringLiteral("Toolbar on Left")}));
    // After a delete the first row is shown.
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Top"));

    // Deleting a new row only drops it.
    fillNewScheme(QStringLiteral("Gone"));
    ui.answers.enqueue(true);
    // A new row is only dropped, so the table keeps its two rows.
    editor.deleteScheme(ui);
    EXPECT_EQ(names().size(), 2);
    EXPECT_FALSE(editor.isNewRow());
}

TEST_F(SchemeEditorTest, AfterTheLastSchemeIsDeletedSaveAndListDoNothing)
{
    editor.open(ui);
    for (int i = 0; i < 3; ++i) {
        ui.answers.enqueue(true);
        editor.deleteScheme(ui);
    }
    // With the table empty there is no current row. Save, list, delete, setValue and open then do
    // nothing and log nothing.
    EXPECT_EQ(editor.rowCount(), 0);
    EXPECT_FALSE(editor.hasCurrentRow());
    ui.log.clear();
    editor.saveScheme(ui);
    bool listShown = false;
    editor.listSchemes(ui, [&](const QStringList&) {
        listShown = true;
        return QString();
    });
    editor.deleteScheme(ui);
    editor.setValue(SchemeName, QStringLiteral("typed into nothing"));
    editor.open(ui);
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_FALSE(listShown);
    EXPECT_EQ(editor.value(SchemeName), QString());

    // A first scheme can still be added to the empty table.
    fillNewScheme(QStringLiteral("First Again"));
    // addScheme still works on the empty table, and save stores its first row.
    editor.saveScheme(ui);
    EXPECT_EQ(ui.messages(), QStringList {saved});
    EXPECT_EQ(names(), QStringList {QStringLiteral("First Again")});
}

TEST_F(SchemeEditorTest, ListSchemesShowsTheNamesInTableOrderAndMovesToThePick)
{
    editor.open(ui);
    editor.moveNext(ui);
    editor.setValue(ThumbWidth, QStringLiteral("80"));
    QStringList listed;
    // The callback stands in for the list window: it gets the names and returns the pick; an empty
    // pick means no move.
    editor.listSchemes(ui, [&](const QStringList& names) {
        listed = names;
        EXPECT_EQ(ui.busyDepth, 0); // the normal pointer is back while the window shows
        return QString(); // "Exit"
    });
    EXPECT_EQ(listed,
        (QStringList {
            QStringLiteral("Toolbar on Top"), QStringLiteral("Toolbar on Bottom"), QStringLiteral("Toolbar on Left")}));
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Bottom"));
    // Listing goes through the rows, which stored the pending width on the second row.
    EXPECT_EQ(row(1).number(QStringLiteral("thumb width")), 80); // going through the rows stored it

    // A pick moves the editor to the row of that name.
    editor.listSchemes(ui, [](const QStringList&) { return QStringLiteral("Toolbar on Left"); });
    EXPECT_EQ(editor.value(SchemeName), QStringLiteral("Toolbar on Left"));
    EXPECT_EQ(editor.position(), 3);
    EXPECT_TRUE(ui.log.isEmpty());
}

TEST_F(SchemeEditorTest, StyleSheetBrowseStartsInItsFolderAndWarnsForThree)
{
    editor.open(ui);
    // Each entry gives a browse button's value, label, start folder under the program directory,
    // and whether the warning comes first.
    for (const StyleSheetBrowse& browse : styleSheetBrowses) {
        SCOPED_TRACE(browse.label);
        const QString before = editor.value(browse.value);
        ui.log.clear();
        // No file answer is queued, so the chooser is cancelled and the value stays.
        editor.browseStyleSheet(browse.value, ui); // cancelled
        QStringList expected;
        if (browse.warnFirst)
            expected << warning;
        expected << QStringLiteral("chooseFile: ") + home.path() + QLatin1String(browse.folder)
                + QStringLiteral(" [Style Sheets (*.sty)|*.sty]");
        EXPECT_EQ(ui.log, expected);
        EXPECT_EQ(editor.value(browse.value), before);

        const QString chosen = home.file(QStringLiteral("elsewhere/mine.sty"));
        ui.fileAnswers.enqueue(chosen);
        editor.browseStyleSheet(browse.value, ui);
        EXPECT_EQ(editor.value(browse.value), chosen);
    }
    editor.saveScheme(ui);
    // The toolbar sheet chosen in the loop is what save stored.
    EXPECT_EQ(row(0).text(QStringLiteral("toolbar style sheet")), home.file(QStringLiteral("elsewhere/mine.sty")));
}

TEST_F(SchemeEditorTest, ColourButtonsOfferAnImageOnlyForBackgrounds)
{
    editor.open(ui);
    ScriptedColorChooser colors;
    QStringList expected;
    // The colour values run in the enum from CatIndexBkgColor to ToolbarVlinkColor; each gets a
    // distinct answer from its two-digit number.
    for (int v = CatIndexBkgColor; v <= ToolbarVlinkColor; ++v) {
        const QString before = editor.value(SchemeValue(v));
        colors.answers.enqueue(QStringLiteral("#0000%1").arg(v, 2, 10, QLatin1Char('0')));
        editor.chooseColor(SchemeValue(v), colors);
        // The chooser opens with the current value, never offers the scheme choice, and offers the
        // image choice only for backgrounds.
        expected << before + (isSchemeBackground(SchemeValue(v)) ? QStringLiteral(" 0 1") : QStringLiteral(" 0 0"));
        EXPECT_EQ(editor.value(SchemeValue(v)), QStringLiteral("#0000%1").arg(v, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(colors.opened, expected);
    for (int first : {CatIndexBkgColor, CatPageBkgColor, ItemBkgColor, ToolbarBkgColor})
        EXPECT_TRUE(isSchemeBackground(SchemeValue(first)));

    // Answering the value it was opened with changes nothing.
    editor.moveFirst(ui);
    // moveFirst stored the earlier colour changes first, so hasUnstoredChanges reflects only this
    // choice.
    editor.chooseColor(ItemFrgColor, colors);
    EXPECT_FALSE(editor.hasUnstoredChanges());
}

} // namespace

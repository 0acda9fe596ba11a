/*
 * Drives the real catalogue editor widgets in the main window: the tree view and its model, keys
 * and mouse on the tree, and the category and item dialogs. Some tests change the tree through
 * CatalogTree and check the view, and others act on the view and check CatalogTree, so the sync is
 * tested both ways. Modal dialogs are answered by answerNextModal callbacks queued before the
 * action that opens them. Each callback works on the dialog's named children and closes it with
 * EXIT. Results are read back from ui.messages(), from CatalogTree and from the catalogue
 * database.
 */
#include "EditorWindowFixture.h"
#include "editor/ui/CatalogTreeModel.h"
#include "editor/ui/CatalogTreeView.h"
#include "session/SettingsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

QPushButton* buttonIn(QWidget* dialog, const QString& caption)
{
    // The caption must match exactly and only visible buttons count, so a hidden button with the
    // same text is passed over.
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == caption && b->isVisible())
            return b;
    }
    // With no match, the test gets a failure and the caller gets null.
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

using EditorWidgets = EditorWindowTest;

TEST_F(EditorWidgets, TheTreePageShowsTheTreeModelAndPassesTheModelTester)
{
    auto* view = qobject_cast<CatalogTreeView*>(window->catalogTree());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("catalogTree"));
    editor->refreshTree(false);
    CatalogTreeModel* model = view->treeModel();
    // After a rebuild there is one top row, HOME PAGE, holding the demo catalogue's four top
    // categories, and only that row is expanded.
    EXPECT_EQ(model->rowCount(), 1);
    const QModelIndex homeRow = model->index(0, 0);
    EXPECT_EQ(model->data(homeRow).toString(), QStringLiteral("HOME PAGE"));
    EXPECT_EQ(model->rowCount(homeRow), 4);
    EXPECT_TRUE(view->isExpanded(homeRow));
    const QModelIndex textiles = model->index(0, 0, homeRow);
    EXPECT_EQ(model->data(textiles).toString(), QStringLiteral("Cosy Textiles"));
    // Index 0 under Cosy Textiles is its first sub category, and it holds three rows.
    EXPECT_EQ(model->rowCount(model->index(0, 0, textiles)), 3);

    // A filter of item number containing -T is set and applied by the refresh; the tree is then
    // emptied directly through CatalogTree, and the model must follow with zero rows.
    editor->treeFilter().fieldName = QStringLiteral("item number");
    editor->treeFilter().op = TreeFilter::containsOperator;
    editor->treeFilter().criterion = QStringLiteral("-T");
    editor->refreshTree(true);
    tree().clear();
    tree().finishRebuild();
    EXPECT_EQ(model->rowCount(), 0);
    editor->refreshTree(false);
}

TEST_F(EditorWidgets, SelectionAndExpandedRowsStayInStepBothWays)
{
    auto* view = qobject_cast<CatalogTreeView*>(window->catalogTree());
    CatalogTreeModel* model = view->treeModel();
    editor->refreshTree(false);
    const int gifts = tree().findText(QStringLiteral("Gifts"));

    // Selecting and expanding through CatalogTree must show up in the view's current index and
    // expansion.
    tree().selectRow(gifts);
    EXPECT_EQ(model->rowOf(view->currentIndex()), gifts);
    tree().setExpanded(gifts, true);
    EXPECT_TRUE(view->isExpanded(model->indexOfRow(gifts)));

    // In the other direction, collapsing in the view and setting its current index must update
    // CatalogTree.
    view->collapse(model->indexOfRow(gifts));
    EXPECT_FALSE(tree().isExpanded(gifts));
    const int box = tree().findText(QStringLiteral("Gift Boxes"));
    view->selectionModel()->setCurrentIndex(model->indexOfRow(box), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(tree().selectedRow(), box);
    // Selecting row -1 must clear the view's selection as well.
    tree().selectRow(-1);
    EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());

    editor->refreshTree(false);
    EXPECT_EQ(tree().selectedRow(), -1) << "a rebuild leaves no row selected";
    EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(EditorWidgets, KeysAndTheDoubleClickGoToTheTreeCommands)
{
    auto* view = qobject_cast<CatalogTreeView*>(window->catalogTree());
    window->show();
    editor->refreshTree(false);
    ui.log.clear();

    QTest::keyClick(view, Qt::Key_Control); // a modifier alone is no key for the tree
    QTest::keyClick(view, Qt::Key_Delete);
    // Delete with nothing selected reaches the tree command, which only reports; the earlier
    // Control press adds nothing to the log.
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: You Must Select a Category or Item to Modify!")});

    selectRow(QStringLiteral("HOME PAGE"));
    ui.log.clear();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Cannot delete the Home Page!")});

    // Opening an item row runs the "ITEM INFO" dialog on it; EXIT closes it.
    const QModelIndex row = view->treeModel()->indexOfRow(tree().findText(QStringLiteral("Gifts")));
    // Gifts and then Gift Boxes are expanded so that the item row is laid out; scrollTo and
    // doItemsLayout make its visual rect current before the click point is taken.
    view->expand(row);
    const QModelIndex item = view->treeModel()->indexOfRow(tree().findText(QStringLiteral("Gift Boxes")));
    view->expand(item);
    const QModelIndex box
        = view->treeModel()->indexOfRow(tree().findText(QStringLiteral("JL-G801 - Cosy Evening Gift Box")));
    view->scrollTo(box);
    view->doItemsLayout();
    const QPoint at = view->visualRect(box).center();
    // A point outside the viewport would miss the row, so the test stops here rather than clicking
    // blindly.
    ASSERT_TRUE(view->viewport()->rect().contains(at));
    // The single click selects the row; the last check reads that selection back through
    // selectedRow().
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QString shownNumber;
    // The callback is queued before the double-click opens the dialog; it reads the shown item
    // number and closes the dialog with EXIT.
    answerNextModal([&](QWidget* dialog) {
        shownNumber = dialog->findChild<QLineEdit*>(QStringLiteral("Item Number"))->text();
        buttonIn(dialog, QStringLiteral("EXIT"))->click();
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(shownNumber, QStringLiteral("JL-G801"));
    EXPECT_EQ(tree().rowItemNumber(tree().selectedRow()), QStringLiteral("JL-G801"));
}

// What a deleted category leaves behind hangs below the last top row; its rows open by a double-click as any other,
// and a category given a parent again is back in the tree once EXIT rebuilds it.
TEST_F(EditorWidgets, RowsOutsideTheCatalogueHangBelowTheLastRowAndOpenThere)
{
    auto* view = qobject_cast<CatalogTreeView*>(window->catalogTree());
    CatalogTreeModel* model = view->treeModel();
    window->show();
    // Set so that EXIT rebuilds the tree after a save, as the add-category test also relies on;
    // the checks after the save need the rebuilt tree.
    state.autoRefresh = 1;
    // Only the Gifts row is deleted, so Gift Boxes keeps a parent that is no longer a category,
    // and the rebuild puts it under the second top row.
    db().run(QStringLiteral("DELETE FROM \"Categories\" WHERE \"category name\" = 'Gifts'"));
    editor->refreshTree(false);

    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex outside = model->index(1, 0);
    EXPECT_EQ(model->data(outside).toString(), QStringLiteral("NOT IN THE CATALOG"));
    // The outside row is shown in italics and is the same row that CatalogTree reports as
    // outsideRow().
    EXPECT_TRUE(model->data(outside, Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(model->rowOf(outside), tree().outsideRow());
    view->expand(outside);
    // Expands the parent, lays the view out and checks that the point is visible, then clicks and
    // double-clicks, as the earlier test does for one row.
    const auto doubleClick = [&](const QString& text) {
        const QModelIndex index = model->indexOfRow(tree().findText(text));
        view->expand(index.parent());
        view->scrollTo(index);
        view->doItemsLayout();
        const QPoint at = view->visualRect(index).center();
        ASSERT_TRUE(view->viewport()->rect().contains(at)) << text.toStdString();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    QString shownNumber;
    answerNextModal([&](QWidget* dialog) {
        shownNumber = dialog->findChild<QLineEdit*>(QStringLiteral("Item Number"))->text();
        buttonIn(dialog, QStringLiteral("EXIT"))->click();
    });
    doubleClick(QStringLiteral("JL-G801 - Cosy Evening Gift Box"));
    EXPECT_EQ(shownNumber, QStringLiteral("JL-G801"));

    // The parent combo still shows Gifts, the deleted parent; the new parent is Cosy Textiles.
    answerNextModal([&](QWidget* dialog) {
        auto* parent = dialog->findChild<QComboBox*>(QStringLiteral("Category Parent Category"));
        EXPECT_EQ(parent->currentText(), QStringLiteral("Gifts"));
        const int textiles = parent->findText(QStringLiteral("Cosy Textiles"));
        ASSERT_GE(textiles, 0);
        parent->setCurrentIndex(textiles);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
        // signal is emitted by hand.
        Q_EMIT parent->activated(textiles);
        buttonIn(dialog, QStringLiteral("SAVE CATEGORY"))->click();
        buttonIn(dialog, QStringLiteral("EXIT"))->click();
    });
    doubleClick(QStringLiteral("Gift Boxes"));
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("info: Category Saved!")))
        << ui.messages().join(u'\n').toStdString();
    const int boxes = tree().findText(QStringLiteral("Gift Boxes"));
    ASSERT_GT(boxes, 0);
    // Either no outside row is left, or Gift Boxes now sits above it; either way its parent row
    // must read Cosy Textiles.
    EXPECT_TRUE(tree().outsideRow() < 0 || boxes < tree().outsideRow());
    EXPECT_EQ(tree().text(model->rowOf(model->indexOfRow(boxes).parent())), QStringLiteral("Cosy Textiles"));
}

TEST_F(EditorWidgets, AddingACategoryThroughTheToolbarAndTheDialog)
{
    editor->refreshTree(false);
    // The FINISH field is given so that the order-fields list has a known last entry to select.
    addRow(db(), QStringLiteral("fields"), {{QStringLiteral("field name"), QStringLiteral("FINISH")}});
    state.autoRefresh = 1;
    selectRow(QStringLiteral("HOME PAGE"));
    ui.log.clear();
    // The colour chooser gives this value when the Items Link color button is clicked.
    colors.answers.enqueue(QStringLiteral("#00FF00"));
    QString shownParent;
    answerNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("CATEGORY INFO"));
        auto* parent = dialog->findChild<QComboBox*>(QStringLiteral("Category Parent Category"));
        shownParent = parent->currentText();
        // The parent combo takes no typing; with HOME PAGE selected, a new category's parent shows
        // NONE.
        EXPECT_TRUE(parent->lineEdit()->isReadOnly());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Category Name")), QStringLiteral("Lamps"));
        QTest::keyClicks(
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("Category Page Text")), QStringLiteral("Light."));
        auto* fields = dialog->findChild<QListWidget*>(QStringLiteral("Category Order Fields"));
        fields->item(fields->count() - 1)->setSelected(true);
        dialog->findChild<QPushButton*>(QStringLiteral("Items Link color"))->click();
        buttonIn(dialog, QStringLiteral("SAVE CATEGORY"))->click();
        buttonIn(dialog, QStringLiteral("EXIT"))->click();
    });
    // The toolbar button opens the dialog, which the queued callback then fills in, saves and
    // closes.
    window->clickToolbarButton(QStringLiteral("addcat"));

    EXPECT_EQ(shownParent, QStringLiteral("NONE"));
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Category Saved!")});
    const QList<Record> rows
        = rowsWithKey(db(), QStringLiteral("Categories"), QStringLiteral("category name"), QStringLiteral("Lamps"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(QStringLiteral("parent category")), QStringLiteral("NONE"));
    EXPECT_EQ(rows.first().text(QStringLiteral("category description")), QStringLiteral("Light."));
    // The chosen fields are stored as a list ending in a comma, so the one field FINISH gives
    // FINISH,.
    EXPECT_EQ(rows.first().text(QStringLiteral("fields")), QStringLiteral("FINISH,"));
    EXPECT_EQ(rows.first().text(QStringLiteral("item link color")), QStringLiteral("#00FF00"));
    EXPECT_GE(tree().findText(QStringLiteral("Lamps")), 0) << "EXIT rebuilt the tree after the save";
}

TEST_F(EditorWidgets, TheParentListRefusesTheCategorysOwnSubCategories)
{
    editor->refreshTree(false);
    // Candles is the category being modified, and Pillar Candles is one of its sub categories.
    selectRow(QStringLiteral("Candles"));
    QString parentAfterPick;
    answerNextModal([&](QWidget* dialog) {
        auto* parent = dialog->findChild<QComboBox*>(QStringLiteral("Category Parent Category"));
        const int pillars = parent->findText(QStringLiteral("Pillar Candles"));
        ASSERT_GE(pillars, 0);
        parent->setCurrentIndex(pillars);
        // activated is emitted by hand because setCurrentIndex alone does not emit it; the dialog
        // then refuses the pick and puts Home Fragrance back.
        Q_EMIT parent->activated(pillars);
        parentAfterPick = parent->currentText();
        buttonIn(dialog, QStringLiteral("EXIT"))->click();
    });
    window->runCommand(QStringLiteral("modifyCategory"));
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Parent cannot be one of its own sub categories!")});
    EXPECT_EQ(parentAfterPick, QStringLiteral("Home Fragrance"));
}

// Numbers are checked when the user leaves a field, with the typing kept; Escape leaves as EXIT does and asks about
// the changes still typed.
TEST_F(EditorWidgets, TheItemDialogChecksNumbersWhenAFieldIsLeftAndEscapeAsksToSave)
{
    editor->refreshTree(false);
    selectRow(QStringLiteral("JL-C101 - Amber and Fig Pillar Candle"));
    QStringList seen;
    // Sends a FocusOut straight to the widget, so the field acts as if the user tabbed away,
    // without moving real focus.
    const auto leave = [](QWidget* field) {
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &left);
    };
    answerNextModal([&](QWidget* dialog) {
        auto* weight = dialog->findChild<QLineEdit*>(QStringLiteral("Item weight"));
        weight->clear();
        QTest::keyClicks(weight, QStringLiteral("a"));
        // No message yet: the typed a is not checked until the field is left.
        seen << QString::number(ui.messages().size());
        leave(weight);
        // After Must be Numeric is reported, the typed a is still in the field.
        seen << weight->text();
        weight->selectAll();
        QTest::keyClicks(weight, QStringLiteral("2"));
        auto* cost = dialog->findChild<QLineEdit*>(QStringLiteral("Item Cost"));
        cost->selectAll();
        // The cost is typed with a dollar sign and is stored as 19.99.
        QTest::keyClicks(cost, QStringLiteral("$19.99"));
        leave(cost);
        auto* markup = dialog->findChild<QLineEdit*>(QStringLiteral("Item Markup"));
        markup->selectAll();
        QTest::keyClicks(markup, QStringLiteral("25%"));
        leave(markup);
        // The sale price follows from cost and markup: 19.99 × 1.25 = 24.9875.
        seen << dialog->findChild<QLineEdit*>(QStringLiteral("Item Sale Price"))->text();
        auto* shipClass = dialog->findChild<QComboBox*>(QStringLiteral("Item Shipping Class "));
        // Ten entries, taken from the fixture's ship class list.
        EXPECT_EQ(shipClass->count(), 10);
        shipClass->lineEdit()->selectAll();
        QTest::keyClick(shipClass->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(shipClass->lineEdit(), QStringLiteral("11"));
        leave(shipClass->lineEdit());
        // 11 is outside 1 to 10 and is reported, but the typed 11 stays in the field.
        seen << shipClass->currentText();
        shipClass->lineEdit()->selectAll();
        // Typing 3 over the selected 11 leaves the value that is saved.
        QTest::keyClicks(shipClass->lineEdit(), QStringLiteral("3"));

        // The inner callback answers the user-defined-fields dialog, which the button below opens;
        // it is queued before the click.
        answerNextModal([&](QWidget* userFields) {
            EXPECT_EQ(userFields->windowTitle(), QStringLiteral("USER DEFINED FIELDS"));
            auto* third = userFields->findChild<QPlainTextEdit*>(QStringLiteral("User Defined Field 3"));
            third->setPlainText(QStringLiteral("gift wrap"));
            buttonIn(userFields, QStringLiteral("EXIT"))->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("Select User Defined Fields"))->click();
        // Cancel at the save question keeps the dialog open, and Yes at the second Escape saves
        // and closes it, which gives Item Saved!.
        ui.threeWayAnswers.enqueue(Interaction::Answer::Cancel);
        QTest::keyClick(dialog, Qt::Key_Escape);
        seen << (dialog->isVisible() ? QStringLiteral("stays") : QStringLiteral("left"));
        ui.threeWayAnswers.enqueue(Interaction::Answer::Yes);
        QTest::keyClick(dialog, Qt::Key_Escape);
        seen << (dialog->isVisible() ? QStringLiteral("stays") : QStringLiteral("left"));
    });
    ui.log.clear();
    window->clickToolbarButton(QStringLiteral("modify"));

    EXPECT_EQ(seen, (QStringList {"0", "a", "24.9875", "11", "stays", "left"}));
    const QString question = QStringLiteral("ask3: Save the changes to ITEM INFO?");
    // The save question is asked once for each Escape, and the save happens only after the second
    // answer.
    EXPECT_EQ(ui.messages(),
        (QStringList {"info: Must be Numeric", "info: Must supply a ship class between 1 and 10!", question, question,
            "info: Item Saved!"}));
    const Record r
        = rowsWithKey(db(), QStringLiteral("Items"), QStringLiteral("item number"), QStringLiteral("JL-C101")).first();
    EXPECT_EQ(r.value(QStringLiteral("cost")).toDouble(), 19.99);
    EXPECT_EQ(r.value(QStringLiteral("sale price")).toDouble(), 24.9875);
    EXPECT_EQ(r.value(QStringLiteral("weight")).toDouble(), 2.0);
    EXPECT_EQ(r.text(QStringLiteral("UDF3")), QStringLiteral("gift wrap"));
    EXPECT_EQ(r.value(QStringLiteral("ship class")).toInt(), 3);
}

TEST_F(EditorWidgets, TheTabOrderFollowsTheFieldsAsTheyAreRead)
{
    // The category dialog is found as a child of the window without being opened.
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("categoryDialog"));
    ASSERT_NE(dialog, nullptr);
    const QStringList expected = {"Category Name", "Category Parent Category", "Category Page Text",
        "Category Style Sheet", "Category Style Sheet BROWSE", "Item Style Sheet", "Item Style Sheet BROWSE",
        "Sound File", "Sound File BROWSE", "Category Order Fields", "Category Index Background color"};
    QWidget* at = dialog->findChild<QWidget*>(expected.first());
    QStringList order;
    while (order.size() < expected.size()) {
        // Only named widgets that take tab focus are counted, each once. The walk follows
        // nextInFocusChain from Category Name until it has as many names as expected.
        if (!at->objectName().isEmpty() && (at->focusPolicy() & Qt::TabFocus) && !order.contains(at->objectName()))
            order << at->objectName();
        at = at->nextInFocusChain();
    }
    EXPECT_EQ(order, expected);
}

} // namespace

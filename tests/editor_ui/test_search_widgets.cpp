/*
 * Runs the search and tree refresh commands through the main window and checks that the tree view
 * follows. The search test finds a row, checks that the view's current index matches the
 * CatalogTree selection and that the match's category was expanded, then moves on with find next.
 * The refresh test opens the Tree Refresh dialog twice. The first opening checks its layout, the
 * hiding of the criterion field and the refusal when no operator is chosen. The second shows that
 * the earlier choices were kept and that REFRESH applies them to the tree filter.
 */
#include "EditorWindowFixture.h"
#include "app/CommandTable.h"
#include "editor/ui/CatalogTreeModel.h"
#include "editor/ui/CatalogTreeView.h"
#include "editor/ui/TreeRefreshDialog.h"
#include "support/DialogHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using SearchWidgets = EditorWindowTest;

TEST_F(SearchWidgets, TheSearchCommandsSelectTheFoundRowInTheView)
{
    auto* view = qobject_cast<CatalogTreeView*>(window->catalogTree());
    window->show();
    editor->refreshTree(false);
    // The answer is queued before the command runs; matching ignores case, so gift box finds a
    // Gift Box row.
    ui.promptAnswers.enqueue(QStringLiteral("gift box"));
    window->runCommand(CommandId::search);
    const int found = tree().selectedRow();
    ASSERT_GE(found, 0);
    EXPECT_TRUE(tree().text(found).contains(QStringLiteral("Gift Box"), Qt::CaseInsensitive));
    EXPECT_EQ(view->currentIndex(), view->treeModel()->indexOfRow(found));
    // Gifts being expanded shows that the search opened the tree down to the match.
    EXPECT_TRUE(view->isExpanded(view->treeModel()->indexOfRow(tree().findText(QStringLiteral("Gifts")))));

    // Find next goes on from the found row, so the new selection is a later row, and the view's
    // current index moves with it.
    window->clickToolbarButton(QStringLiteral("findnext"));
    EXPECT_GT(tree().selectedRow(), found);
    EXPECT_EQ(view->currentIndex(), view->treeModel()->indexOfRow(tree().selectedRow()));
}

TEST_F(SearchWidgets, TheTreeRefreshDialogHidesTheCriterionForNoImageFile)
{
    window->show();
    editor->refreshTree(false);
    ui.log.clear();
    QStringList clipped;
    bool criterionShownForUser3 = false;
    bool criterionShownForNoImage = true;
    answerModalNamed(QStringLiteral("treeRefreshDialog"), [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Tree Refresh"));
        EXPECT_EQ(d->findChildren<QRadioButton*>().size(), 17 + 5);
        EXPECT_EQ(d->minimumSize(), d->maximumSize()); // fixed size
        // clippedWidgets lists the children that the fixed size cuts off, and none are expected.
        clipped = clippedWidgets(d);
        auto* criterion = childNamed<QLineEdit>(d, QStringLiteral("Criteria"));
        childNamed<QRadioButton>(d, QStringLiteral("User 3"))->click();
        // Visibility is read right after each click, while the dialog is still open.
        criterionShownForUser3 = criterion->isVisible();
        childNamed<QRadioButton>(d, QStringLiteral("No Image File"))->click();
        criterionShownForNoImage = criterion->isVisible();
        buttonWithText(d, QStringLiteral("REFRESH"))->click(); // no operator yet: the dialog stays
        EXPECT_TRUE(d->isVisible());
        childNamed<QRadioButton>(d, QStringLiteral("User 3"))->click();
        childNamed<QRadioButton>(d, QStringLiteral("operator CONTAINS"))->click();
        QTest::keyClicks(criterion, QStringLiteral("gift"));
        // CANCEL leaves the filter unset, as the check on fieldName below shows, yet the next
        // opening still shows these choices.
        buttonWithText(d, QStringLiteral("CANCEL"))->click();
    });
    window->clickToolbarButton(QStringLiteral("refresh2"));
    EXPECT_EQ(clipped, QStringList());
    EXPECT_TRUE(criterionShownForUser3);
    EXPECT_FALSE(criterionShownForNoImage);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: You must select and operator!")});
    EXPECT_TRUE(editor->treeFilter().fieldName.isEmpty());

    // The choices are kept: the next opening shows them, and REFRESH filters with them.
    QString shownCriterion;
    answerModalNamed(QStringLiteral("treeRefreshDialog"), [&](QWidget* d) {
        shownCriterion = childNamed<QLineEdit>(d, QStringLiteral("Criteria"))->text();
        EXPECT_TRUE(childNamed<QRadioButton>(d, QStringLiteral("operator CONTAINS"))->isChecked());
        // REFRESH with an operator chosen closes the dialog and sets the filter.
        buttonWithText(d, QStringLiteral("REFRESH"))->click();
    });
    window->runCommand(CommandId::refreshTreeWithCriteria);
    EXPECT_EQ(shownCriterion, QStringLiteral("gift"));
    // The User 3 choice is stored as the field UDF3.
    EXPECT_EQ(editor->treeFilter().fieldName, QStringLiteral("UDF3"));
    EXPECT_EQ(editor->treeFilter().criterion, QStringLiteral("gift"));
    EXPECT_FALSE(window->findChild<TreeRefreshDialog*>()->isVisible());
}

} // namespace

/*
 * Tests the tree refresh dialog that fills the editor's TreeFilter. It offers field options from
 * treeRefreshFields, operators from treeRefreshOperators, a criterion, and refresh and cancel
 * actions. The fixture builds Gifts > Boxes with items g1–g3 that carry different UDF3 texts and
 * images, writes only mug.jpg to the image folder, and logs the dialog's closing through
 * SessionEvents::treeRefreshClosed. The helpers look options and operators up by their label, so
 * tests do not depend on index positions.
 */
#include "EditorFixture.h"
#include "support/TestFiles.h"

namespace {

// This is the message the dialog logs when refresh is pressed with no operator chosen.
const QString noOperator = QStringLiteral("info: You must select and operator!");

// A linear search by label; an unknown label fails the test but returns -1 so the test can go on.
int optionNamed(const char* option)
{
    for (int i = 0; i < int(treeRefreshFields.size()); ++i) {
        if (qstrcmp(treeRefreshFields[std::size_t(i)].option, option) == 0)
            return i;
    }
    ADD_FAILURE() << option;
    return -1;
}

int operatorNamed(const QString& op)
{
    for (int i = 0; i < int(treeRefreshOperators.size()); ++i) {
        if (treeRefreshOperators[std::size_t(i)] == op)
            return i;
    }
    ADD_FAILURE() << op.toStdString();
    return -1;
}

// Gifts holds three items; only g2's picture is on disk.
class TreeRefreshTest : public EditorTest
{
protected:
    TreeRefreshTest()
    {
        addCategory(QStringLiteral("Gifts"), QStringLiteral("NONE"));
        addCategory(QStringLiteral("Boxes"), QStringLiteral("Gifts"));
        addItem(QStringLiteral("g1"), QStringLiteral("Boxes"), QStringLiteral("Card"),
            {{QStringLiteral("UDF3"), QStringLiteral("a gift idea")}, {QStringLiteral("image"), "none.jpg"}});
        addItem(QStringLiteral("g2"), QStringLiteral("Boxes"), QStringLiteral("Mug"),
            {{QStringLiteral("UDF3"), QStringLiteral("Gift")}, {QStringLiteral("image"), "mug.jpg"}});
        addItem(QStringLiteral("g3"), QStringLiteral("Boxes"), QStringLiteral("Pen"),
            {{QStringLiteral("UDF3"), QStringLiteral("gifts")}});
        // Only g2's mug.jpg exists on disk; g1's none.jpg does not, and g3 has no image.
        EXPECT_TRUE(writeBytes(state.paths.localImagePath + QStringLiteral("mug.jpg"), "jpeg"));
        refresh();
        // The closing signal is connected after the setup rebuild, so from here on "hide: tree
        // refresh" in the log marks the dialog's close.
        QObject::connect(&state.events, &SessionEvents::treeRefreshClosed,
            [this] { ui.log << QStringLiteral("hide: tree refresh"); });
        ui.log.clear();
    }

    TreeRefresh& dialog() { return editor->treeRefresh(); }
    // An empty operator leaves the operator unchanged. A null criterion (the default) leaves the
    // criterion unchanged, while an empty but non-null one would set it.
    void choose(const char* option, const QString& op = {}, const QString& criterion = {})
    {
        dialog().setFieldOption(optionNamed(option));
        if (!op.isEmpty())
            dialog().setOperator(operatorNamed(op));
        if (!criterion.isNull())
            dialog().setCriterion(criterion);
    }
    QStringList shownItems()
    {
        QStringList items;
        for (int row = 0; row < tree().rowCount(); ++row) {
            if (tree().isLeaf(row))
                items << tree().rowItemNumber(row);
        }
        return items;
    }
};

TEST_F(TreeRefreshTest, EveryFieldOptionNamesItsField)
{
    // The field names in option order; the image option maps to "image name".
    const QStringList expected {"item description", "weight", "size", "ship class", "supplier", "cost", "markup",
        "sale price", "retail", "sound file", "image name", "UDF1", "UDF2", "UDF3", "UDF4", "UDF5"};
    dialog().setOperator(operatorNamed(QStringLiteral("EQUALS")));
    for (int i = 0; i < int(expected.size()); ++i) {
        dialog().setFieldOption(i);
        // Every field option shows the criterion, and a refresh with EQUALS leaves noImage off.
        EXPECT_TRUE(dialog().criterionShown());
        dialog().refresh();
        EXPECT_EQ(editor->treeFilter().fieldName, expected[i]) << treeRefreshFields[std::size_t(i)].option;
        EXPECT_FALSE(editor->treeFilter().noImage);
    }
    dialog().setFieldOption(optionNamed("No Image File"));
    // "No Image File" hides the criterion.
    EXPECT_FALSE(dialog().criterionShown());
}

TEST_F(TreeRefreshTest, RefreshWantsAnOperatorForEveryFieldOption)
{
    // No operator has been chosen yet, so each option is refused the same way: the message is
    // logged, the filter's field stays empty, and all three items stay shown.
    for (const char* option : {"No Image File", "Description", "User 5"}) {
        ui.log.clear();
        choose(option, {}, QStringLiteral("x"));
        dialog().refresh();
        EXPECT_EQ(ui.log, QStringList {noOperator}) << option; // the dialog stays open, the tree as it was
        EXPECT_TRUE(editor->treeFilter().fieldName.isEmpty());
        EXPECT_EQ(shownItems(), (QStringList {"g1", "g2", "g3"}));
    }
}

TEST_F(TreeRefreshTest, UserFieldContainsIsCaseSensitiveAndTheTreeIsExpanded)
{
    choose("User 3", QStringLiteral("CONTAINS"), QStringLiteral("gift"));
    dialog().refresh();
    // g1 "a gift idea" and g3 "gifts" contain "gift", but g2 "Gift" does not.
    EXPECT_EQ(shownItems(), (QStringList {"g1", "g3"}));
    // A successful refresh closes the dialog and expands every row that has children.
    EXPECT_EQ(ui.log.last(), QStringLiteral("hide: tree refresh"));
    for (int row = 0; row < tree().rowCount(); ++row) {
        if (tree().hasChildren(row)) {
            EXPECT_TRUE(tree().isExpanded(row)) << tree().text(row).toStdString();
        }
    }
}

TEST_F(TreeRefreshTest, NoImageFileKeepsTheLastFieldOperatorAndHiddenCriterion)
{
    choose("No Image File");
    dialog().refresh();
    // Even "No Image File" needs an operator before it refreshes.
    EXPECT_EQ(ui.log, QStringList {noOperator});

    choose("User 3", QStringLiteral("CONTAINS"), QStringLiteral("gift"));
    dialog().refresh();
    choose("No Image File");
    dialog().refresh();
    const TreeFilter& filter = editor->treeFilter();
    // Switching to "No Image File" keeps the field, operator and criterion from the User 3 refresh
    // and adds the no-image test.
    EXPECT_EQ(filter.fieldName, QStringLiteral("UDF3"));
    EXPECT_EQ(filter.op, QStringLiteral("CONTAINS"));
    EXPECT_EQ(filter.criterion, QStringLiteral("gift"));
    EXPECT_TRUE(filter.noImage);
    EXPECT_EQ(shownItems(), (QStringList {"g1", "g3"})); // g2's picture opens, and Gift fails the value test anyway

    // After CANCEL the field name is empty, so "No Image File" alone decides.
    dialog().cancel();
    // Cancel keeps the operator, so this refresh passes. With an empty field name only the image
    // test applies: g2's picture opens, so g2 is hidden.
    dialog().refresh();
    EXPECT_TRUE(filter.fieldName.isEmpty());
    EXPECT_EQ(shownItems(), (QStringList {"g1", "g3"}));
    // The criterion is hidden for "No Image File", and text typed into it changes nothing.
    choose("No Image File", {}, QStringLiteral("nothing matches this"));
    dialog().refresh();
    EXPECT_EQ(shownItems(), (QStringList {"g1", "g3"}));
}

TEST_F(TreeRefreshTest, CancelEmptiesTheFieldNameAndLeavesTheTree)
{
    choose("User 3", QStringLiteral("EQUALS"), QStringLiteral("Gift"));
    dialog().refresh();
    // EQUALS matches g2's "Gift" exactly and no other item.
    EXPECT_EQ(shownItems(), QStringList {"g2"});
    ui.log.clear();
    dialog().cancel();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("hide: tree refresh")});
    EXPECT_TRUE(editor->treeFilter().fieldName.isEmpty());
    // Cancel closes the dialog without rebuilding, so the tree still shows g2 alone.
    EXPECT_EQ(shownItems(), QStringList {"g2"});
    // The choices survive for the next opening.
    EXPECT_EQ(dialog().fieldOption(), optionNamed("User 3"));
    EXPECT_EQ(dialog().op(), operatorNamed(QStringLiteral("EQUALS")));
    EXPECT_EQ(dialog().criterion(), QStringLiteral("Gift"));
}

} // namespace

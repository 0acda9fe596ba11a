/*
 * Tests for the order-field page, where each row of the fields table pairs a field name with one
 * option, and each category's fields column holds a list of field names, each followed by a comma.
 * The page loads the distinct names, shows the options of the name in its box, and adds or deletes
 * fields and options through scripted prompts. It also applies or removes that name on every
 * category list. Checks read the tables back directly: storedRows gives each row as name/option,
 * and category lists are compared as null, empty or text.
 */
#include "SettingsFixture.h"
#include "settings/OrderFieldSettings.h"
#include "support/QtPrint.h"

namespace {

// The name of the fields table and of the Categories column that lists field names.
const QString fields = QStringLiteral("fields");
const QString mustSelect = QStringLiteral("info: You must select an order field to apply!");
const QString allChanged = QStringLiteral("info: All Categories Changed!");

// The page's option texts in the page's order.
QStringList optionTexts(const OrderFieldSettings& page)
{
    QStringList out;
    for (const OrderFieldOption& o : page.options())
        out << o.option;
    return out;
}

// Each stored row as name/option in stored order, so the letter case of both parts can be checked.
QStringList storedRows(Database& db)
{
    QStringList out;
    for (const Record& row : rowsInStoredOrder(db, fields))
        out << row.text(QStringLiteral("field name")) + QLatin1Char('/') + row.text(QStringLiteral("option"));
    return out;
}

TEST(OrderFields, LoadShowsTheDistinctNamesAndTheFirstFieldsOptions)
{
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    OrderFieldSettings page;
    page.load(f.state, f.ui);
    // In the demo catalogue the first three distinct names come in stored order, and the box shows
    // the first.
    EXPECT_EQ(page.names().mid(0, 3), (QStringList {"SIZE", "COLOR", "SCENT"}));
    EXPECT_EQ(page.fieldText(), QStringLiteral("SIZE"));
    EXPECT_EQ(optionTexts(page), (QStringList {"Small (16 in)", "Medium (18 in)", "Large (20 in)"}));
    // A lower-case name still selects the SCENT rows.
    page.setFieldText(f.state, QStringLiteral("scent"));
    EXPECT_EQ(page.options().size(), 4) << "names match without regard to letter case";
}

TEST(OrderFields, AddFieldThenOptions)
{
    CatalogueFixture f;
    OrderFieldSettings page;
    page.load(f.state, f.ui);
    // Three answers: the field name, then one for each option.
    queuePrompts(f.ui, {QStringLiteral("size"), QStringLiteral("small"), QStringLiteral("medium")});

    page.addOrderField(f.state, f.ui);
    EXPECT_EQ(page.names(), QStringList {"SIZE"});
    EXPECT_EQ(page.fieldText(), QStringLiteral("size"));
    // A new field shows one empty option before any is added.
    EXPECT_EQ(optionTexts(page), QStringList {QString()});

    page.addOption(f.state, f.ui);
    page.addOption(f.state, f.ui);
    // The first option, which fills the new field's empty row, keeps its case; the option added
    // after it is stored in upper case.
    EXPECT_EQ(optionTexts(page), (QStringList {"small", "MEDIUM"}));
    EXPECT_EQ(storedRows(f.db()), (QStringList {"SIZE/small", "SIZE/MEDIUM"}));
    // Each prompt shows its default answer in brackets: the field prompt offers ADD ORDER FIELD,
    // the option prompt nothing.
    EXPECT_EQ(f.ui.log,
        (QStringList {"prompt: Enter New Order Field:  [ADD ORDER FIELD]", "prompt: Enter New Option:  []",
            "prompt: Enter New Option:  []"}));
}

TEST(OrderFields, NamesWithQuotesWorkEverywhere)
{
    CatalogueFixture f;
    // One category, so apply and remove have a list to change.
    addRow(f.db(), QStringLiteral("Categories"),
        {{QStringLiteral("category name"), QStringLiteral("Shirts")},
            {QStringLiteral("parent category"), QStringLiteral("NONE")}});
    OrderFieldSettings page;
    queuePrompts(f.ui, {QStringLiteral("O'Brien's"), QStringLiteral("Bob's"), QStringLiteral("it's")});
    page.addOrderField(f.state, f.ui);
    page.addOption(f.state, f.ui);
    page.addOption(f.state, f.ui);
    EXPECT_EQ(optionTexts(page), (QStringList {"Bob's", "IT'S"}));
    // The second option is selected before it is edited.
    page.selectOption(1);
    page.editOption(f.state, f.ui, 1, QStringLiteral("Tim's"));
    page.applyToAllCategories(f.state, f.ui);
    EXPECT_EQ(
        rowsInStoredOrder(f.db(), QStringLiteral("Categories")).first().text(fields), QStringLiteral("O'BRIEN'S,"))
        << "the field's stored name, by which the item pages find its options";
    page.removeFromAllCategories(f.state, f.ui);
    EXPECT_EQ(rowsInStoredOrder(f.db(), QStringLiteral("Categories")).first().text(fields), QString());
    EXPECT_EQ(storedRows(f.db()), (QStringList {"O'BRIEN'S/Bob's", "O'BRIEN'S/Tim's"}));

    page.setFieldText(f.state, QStringLiteral("O'BRIEN'S"));
    page.deleteOrderField(f.state, f.ui);
    EXPECT_TRUE(storedRows(f.db()).isEmpty());
    // Only apply and remove show a message; add, edit and delete show none.
    EXPECT_EQ(f.ui.messages(), (QStringList {allChanged, allChanged}));
}

TEST(OrderFields, DeleteOptionKeepsTheLastRowAndNeedsASelection)
{
    CatalogueFixture f;
    OrderFieldSettings page;
    queuePrompts(f.ui, {QStringLiteral("SIZE"), QStringLiteral("S"), QStringLiteral("M")});
    page.addOrderField(f.state, f.ui);
    page.addOption(f.state, f.ui);
    page.addOption(f.state, f.ui);

    // With no option selected, delete does nothing.
    page.deleteOption(f.state, f.ui);
    EXPECT_EQ(optionTexts(page), (QStringList {"S", "M"})) << "no option selected";
    page.selectOption(0);
    page.deleteOption(f.state, f.ui);
    EXPECT_EQ(optionTexts(page), QStringList {"M"});
    page.selectOption(0);
    page.deleteOption(f.state, f.ui);
    // Deleting the last option keeps its row, so the field is not lost.
    EXPECT_EQ(storedRows(f.db()), QStringList {"SIZE/M"}) << "an order field keeps one row";
}

// Names are stored in upper case, so the box's name selects its rows without regard to letter case.
TEST(OrderFields, DeleteOrderFieldTakesTheRowsOfTheBoxsNameInAnyCaseAndShowsTheFirstNameLeft)
{
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    // A lower-case name added straight to the table, to show that deleting matches any case.
    addRow(
        f.db(), fields, {{QStringLiteral("field name"), QStringLiteral("color")}, {QStringLiteral("option"), "Red"}});
    addRow(f.db(), QStringLiteral("Categories"),
        {{QStringLiteral("category name"), QStringLiteral("Dyed")},
            {QStringLiteral("parent category"), QStringLiteral("NONE")}, {fields, QStringLiteral("COLOR,")}});
    OrderFieldSettings page;
    page.load(f.state, f.ui);
    page.setFieldText(f.state, QStringLiteral("Color"));
    // All rows named color in any case, including the one just added.
    EXPECT_EQ(page.options().size(), 6);

    page.deleteOrderField(f.state, f.ui);
    // No row of COLOR in any case is left.
    EXPECT_FALSE(storedRows(f.db()).join(u'|').contains(QStringLiteral("COLOR/"), Qt::CaseInsensitive));
    EXPECT_EQ(page.fieldText(), QStringLiteral("SIZE"));
    // Deleting a field does not touch the category lists.
    EXPECT_EQ(
        firstRowWhere(f.db(), QStringLiteral("Categories"), QStringLiteral("category name"), "Dyed")->text(fields),
        QStringLiteral("COLOR,"))
        << "the categories keep their lists";
    EXPECT_TRUE(f.ui.messages().isEmpty());
}

TEST(OrderFields, AFieldAddedInLowerCaseIsDeletedAppliedAndRemovedByItsStoredName)
{
    CatalogueFixture f;
    addRow(f.db(), QStringLiteral("Categories"),
        {{QStringLiteral("category name"), QStringLiteral("Shirts")},
            {QStringLiteral("parent category"), QStringLiteral("NONE")}});
    OrderFieldSettings page;
    queuePrompts(f.ui, {QStringLiteral("size"), QStringLiteral("small")});
    page.addOrderField(f.state, f.ui);
    page.addOption(f.state, f.ui);
    ASSERT_EQ(page.fieldText(), QStringLiteral("size"));

    page.applyToAllCategories(f.state, f.ui);
    EXPECT_EQ(rowsInStoredOrder(f.db(), QStringLiteral("Categories")).first().text(fields), QStringLiteral("SIZE,"))
        << "the name the item pages find the options by";
    page.removeFromAllCategories(f.state, f.ui);
    EXPECT_EQ(rowsInStoredOrder(f.db(), QStringLiteral("Categories")).first().text(fields), QString());

    page.deleteOrderField(f.state, f.ui);
    EXPECT_TRUE(storedRows(f.db()).isEmpty());
    EXPECT_TRUE(page.names().isEmpty());
}

TEST(OrderFields, AddAndDeleteOptionWithAnEmptyBoxDoNothing)
{
    CatalogueFixture f;
    OrderFieldSettings page;
    page.load(f.state, f.ui);
    queuePrompts(f.ui, {QStringLiteral("small")});
    page.addOption(f.state, f.ui);
    // With an empty box neither button asks anything, so the queued answer is never used.
    page.deleteOption(f.state, f.ui);
    EXPECT_TRUE(f.ui.log.isEmpty());
    EXPECT_TRUE(storedRows(f.db()).isEmpty());
}

TEST(OrderFields, AddOptionToANameWithoutRowsMakesTheField)
{
    CatalogueFixture f;
    OrderFieldSettings page;
    page.load(f.state, f.ui);
    // A name with no rows yet.
    page.setFieldText(f.state, QStringLiteral("Width"));
    queuePrompts(f.ui, {QStringLiteral("wide")});
    page.addOption(f.state, f.ui);
    EXPECT_EQ(storedRows(f.db()), QStringList {"WIDTH/WIDE"});
    EXPECT_EQ(page.names(), QStringList {"WIDTH"});
    EXPECT_EQ(optionTexts(page), QStringList {"WIDE"});
}

// One category's list before, after applying SIZE, and after removing it; nullopt stands for NULL.
struct ListCase
{
    std::optional<QString> before;
    std::optional<QString> applied;
    std::optional<QString> removed;
};

// Each button on every category's list, for the field SIZE; null and empty lists stay apart.
TEST(OrderFields, ApplyAndRemoveChangeEveryCategoryList)
{
    const std::optional<QString> null;
    const QString empty = QStringLiteral("");
    // Applying appends SIZE, unless SIZE is already a whole entry; removing takes out one SIZE
    // entry. Null stays apart from empty when removing, and matching is by whole name and case, so
    // XSIZE and size are not SIZE.
    const ListCase cases[] = {
        {null, QStringLiteral("SIZE,"), null},
        {empty, QStringLiteral("SIZE,"), empty},
        {QStringLiteral("SIZE,"), QStringLiteral("SIZE,"), empty},
        {QStringLiteral("COLOR,"), QStringLiteral("COLOR,SIZE,"), QStringLiteral("COLOR,")},
        {QStringLiteral("SIZE,COLOR,"), QStringLiteral("SIZE,COLOR,"), QStringLiteral("COLOR,")},
        {QStringLiteral("COLOR,SIZE,WEIGHT,"), QStringLiteral("COLOR,SIZE,WEIGHT,"), QStringLiteral("COLOR,WEIGHT,")},
        {QStringLiteral("XSIZE,"), QStringLiteral("XSIZE,SIZE,"), QStringLiteral("XSIZE,")},
        {QStringLiteral("size,"), QStringLiteral("size,SIZE,"), QStringLiteral("size,")},
        {QStringLiteral("COLOR,SIZE,SIZE,"), QStringLiteral("COLOR,SIZE,SIZE,"), QStringLiteral("COLOR,SIZE,")},
    };
    CatalogueFixture f;
    const QString categories = QStringLiteral("Categories");
    // One category per case, named c0, c1 and on.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        addRow(f.db(), categories,
            {{QStringLiteral("category name"), QStringLiteral("c%1").arg(i)},
                {QStringLiteral("parent category"), QStringLiteral("NONE")}});
    // Restores every list to its before value, so apply and remove start from the same lists.
    auto setBefore = [&] {
        const QList<Record> rows = rowsInStoredOrder(f.db(), categories);
        for (std::size_t i = 0; i < std::size(cases); ++i)
            saveRow(f.db(), categories, rows[i].rowid,
                {{fields, cases[i].before ? QVariant(*cases[i].before) : QVariant()}});
    };
    // Reads each list back, keeping NULL apart from empty.
    auto lists = [&] {
        QList<std::optional<QString>> out;
        for (const Record& row : rowsInStoredOrder(f.db(), categories)) {
            const QVariant v = row.value(fields);
            out << (v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
        }
        return out;
    };
    OrderFieldSettings page;
    // The box alone names the field; nothing is loaded.
    page.setFieldText(f.state, QStringLiteral("SIZE"));

    setBefore();
    page.applyToAllCategories(f.state, f.ui);
    const auto applied = lists();
    setBefore();
    page.removeFromAllCategories(f.state, f.ui);
    const auto removed = lists();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string label = cases[i].before ? "\"" + cases[i].before->toStdString() + "\"" : "null";
        EXPECT_EQ(applied[i], cases[i].applied) << label;
        EXPECT_EQ(removed[i], cases[i].removed) << label;
        EXPECT_EQ(removed[i].has_value(), cases[i].removed.has_value()) << label << ": null and empty differ";
    }
    EXPECT_EQ(f.ui.messages(), (QStringList {allChanged, allChanged}));
    // The busy indicator is released as often as it was taken.
    EXPECT_EQ(f.ui.busyDepth, 0);
}

TEST(OrderFields, AllCategoriesButtonsNeedAFieldAndCategories)
{
    CatalogueFixture f;
    OrderFieldSettings page;
    // With an empty box both buttons refuse; with a field but no category they report that there
    // are no categories.
    page.applyToAllCategories(f.state, f.ui);
    page.removeFromAllCategories(f.state, f.ui);
    page.setFieldText(f.state, QStringLiteral("SIZE"));
    page.applyToAllCategories(f.state, f.ui);
    page.removeFromAllCategories(f.state, f.ui);
    EXPECT_EQ(f.ui.messages(),
        (QStringList {
            mustSelect, mustSelect, QStringLiteral("info: No Categories!"), QStringLiteral("info: No Categories!")}));
    EXPECT_EQ(f.ui.busyDepth, 0);
}

TEST(OrderFields, AReadOnlyCatalogChangesNoCategory)
{
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    // The category lists before the failed apply.
    const auto before = rowsInStoredOrder(f.db(), QStringLiteral("Categories"));
    f.makeCatalogReadOnly();
    OrderFieldSettings page;
    page.setFieldText(f.state, QStringLiteral("SIZE"));
    page.applyToAllCategories(f.state, f.ui);
    ASSERT_EQ(f.ui.messages().size(), 1);
    EXPECT_TRUE(f.ui.messages().first().startsWith(QStringLiteral("info: The changes could not be saved!")));
    const auto after = rowsInStoredOrder(f.db(), QStringLiteral("Categories"));
    ASSERT_EQ(after.size(), before.size());
    // No list changed, so the failed apply did not change some rows and fail on others.
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].value(fields), before[i].value(fields));
    EXPECT_EQ(f.ui.busyDepth, 0);
}

} // namespace

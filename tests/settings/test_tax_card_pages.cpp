/*
 * Checks TaxSettings and CardSettings, which add rows to the "taxes" and "cards" tables from
 * scripted prompt answers and delete the selected row. A state is added through two prompts, an
 * abbreviation and then a rate. Each answer is validated and normalised; a cancelled or empty
 * answer adds nothing, and a refused rate is asked for again. Card names are stored in upper case,
 * names containing a line break are refused on both pages, and deleting needs a selection. A
 * read-only catalogue keeps every row.
 */
#include "SettingsFixture.h"
#include "settings/CardSettings.h"
#include "settings/TaxSettings.h"
#include "support/QtPrint.h"

namespace {

const QString taxes = QStringLiteral("taxes");
const QString cards = QStringLiteral("cards");

// std::nullopt stands for a cancelled prompt. An empty storedState means no row may be added.
struct AddStateCase
{
    std::optional<QString> abbreviation;
    std::optional<QString> rate;
    QStringList messages;
    QString storedState; // empty: no row added
    double storedRate;
};

TEST(Taxes, AddNewState)
{
    const QString tooLong = QStringLiteral("info: ONLY 2 letter abbreviations!");
    const QString notDecimal = QStringLiteral("info: Must be a decimal value!");
    // Abbreviations are upper-cased and may be one or two characters, an apostrophe included.
    // Rates accept a leading point, a sign and surrounding spaces, and a trailing percent is
    // divided by 100 (" 7.25 % " gives 0.0725). A dollar sign, an exponent, overflow (including a
    // 401-digit number), inf, nan, letters or a second point are refused. Three letters are
    // refused before any rate is asked.
    const AddStateCase cases[] = {
        {QStringLiteral("ny"), QStringLiteral(".0825"), {}, QStringLiteral("NY"), 0.0825},
        {QStringLiteral("n"), QStringLiteral("-1.5"), {}, QStringLiteral("N"), -1.5},
        {QStringLiteral("o'"), QStringLiteral(" 6 "), {}, QStringLiteral("O'"), 6},
        {QStringLiteral("ca"), QStringLiteral("6%"), {}, QStringLiteral("CA"), 0.06},
        {QStringLiteral("ca"), QStringLiteral(" 7.25 % "), {}, QStringLiteral("CA"), 0.0725},
        {QStringLiteral("ca"), QStringLiteral("$6"), {notDecimal}, {}, 0},
        {QStringLiteral("tx"), QStringLiteral("1e-2"), {notDecimal}, {}, 0},
        {QStringLiteral("ny"), QStringLiteral("1e999"), {notDecimal}, {}, 0},
        {QStringLiteral("ny"), QStringLiteral("inf"), {notDecimal}, {}, 0},
        {QStringLiteral("ny"), QStringLiteral("1") + QString(400, u'0'), {notDecimal}, {}, 0},
        {QStringLiteral("nys"), std::nullopt, {tooLong}, {}, 0},
        {QStringLiteral("ny"), QStringLiteral("abc"), {notDecimal}, {}, 0},
        {QStringLiteral("ny"), QStringLiteral("1.2.3"), {notDecimal}, {}, 0},
        {QStringLiteral("ny"), QStringLiteral("nan"), {notDecimal}, {}, 0},
        {QStringLiteral("ny"), QString(), {}, {}, 0},
        {QStringLiteral("ny"), std::nullopt, {}, {}, 0},
        {QString(), std::nullopt, {}, {}, 0},
        {std::nullopt, std::nullopt, {}, {}, 0},
    };
    for (const AddStateCase& c : cases) {
        // Failure output names each case by its two answers, with "(cancel)" for a cancelled
        // prompt.
        const QString label = c.abbreviation.value_or(QStringLiteral("(cancel)")) + QLatin1Char('/')
            + c.rate.value_or(QStringLiteral("(cancel)"));
        CatalogueFixture f;
        TaxSettings page;
        page.load(f.state, f.ui);
        f.ui.promptAnswers.enqueue(c.abbreviation);
        f.ui.promptAnswers.enqueue(c.rate);
        page.addState(f.state, f.ui);
        EXPECT_EQ(f.ui.messages(), c.messages) << label.toStdString();
        const QList<Record> rows = rowsInStoredOrder(f.db(), taxes);
        if (c.storedState.isEmpty()) {
            EXPECT_TRUE(rows.isEmpty()) << label.toStdString();
            continue;
        }
        ASSERT_EQ(rows.size(), 1) << label.toStdString();
        EXPECT_EQ(rows[0].text(QStringLiteral("state")), c.storedState);
        EXPECT_DOUBLE_EQ(rows[0].number(QStringLiteral("tax rate")), c.storedRate);
        EXPECT_EQ(page.states(), QStringList {c.storedState});
    }
}

// A rate that is refused is asked for again: the state typed before it is not lost.
TEST(Taxes, ARefusedRateIsAskedForAgain)
{
    CatalogueFixture f;
    TaxSettings page;
    page.load(f.state, f.ui);
    // "6 percent" is refused and asked for again; the third answer "6%" is then stored as 0.06
    // under the state NY typed first.
    for (const char* answer : {"ny", "6 percent", "6%"})
        f.ui.promptAnswers.enqueue(QString::fromLatin1(answer));
    page.addState(f.state, f.ui);
    EXPECT_EQ(f.ui.messages(), QStringList {QStringLiteral("info: Must be a decimal value!")});
    const QList<Record> rows = rowsInStoredOrder(f.db(), taxes);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(QStringLiteral("state")), QStringLiteral("NY"));
    EXPECT_DOUBLE_EQ(rows[0].number(QStringLiteral("tax rate")), 0.06);
}

// taxes.dat and cards.dat hold one value per line for the cart script.
TEST(TaxesAndCards, ALineBreakInANameIsRefused)
{
    const QString refused = QStringLiteral("info: A name may not contain a line break!");
    for (const QString& name : {QStringLiteral("N\nY"), QStringLiteral("\r\n"), QStringLiteral("VISA\rGOLD")}) {
        CatalogueFixture f;
        TaxSettings taxPage;
        // Only "\r\n" is short enough to reach the state's line-break check, since three or more
        // characters fail the two-letter rule first. That name therefore yields two messages, one
        // from each page.
        if (name.size() <= 2) {
            queuePrompts(f.ui, {name}); // refused before the rate is asked
            taxPage.addState(f.state, f.ui);
        }
        CardSettings cardPage;
        queuePrompts(f.ui, {name});
        cardPage.addCard(f.state, f.ui);
        EXPECT_EQ(f.ui.messages(), QStringList(name.size() <= 2 ? 2 : 1, refused)) << name.toStdString();
        EXPECT_EQ(rowCount(f.db(), taxes), 0);
        EXPECT_EQ(rowCount(f.db(), cards), 0);
    }
}

TEST(Taxes, AsksInItsOwnBoxes)
{
    CatalogueFixture f;
    TaxSettings page;
    queuePrompts(f.ui, {QStringLiteral("ny"), QStringLiteral(".05")});
    page.addState(f.state, f.ui);
    // Each prompt is logged with its text followed by the box title in brackets.
    EXPECT_EQ(f.ui.log,
        (QStringList {QStringLiteral("prompt: Enter State Abbreviation:  [ADD NEW STATE]"),
            QStringLiteral("prompt: Enter Tax Rate (i.e. .0825):  [ADD NEW STATE]")}));
}

TEST(Taxes, ClickingShowsTheRateAndDeleteTakesTheSelectedStateOnly)
{
    // The demo catalogue supplies VT, NY and MA. The extra row O' is listed last, and nothing
    // starts out selected.
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    addRow(f.db(), taxes, {{QStringLiteral("state"), QStringLiteral("O'")}, {QStringLiteral("tax rate"), 0.07}});
    TaxSettings page;
    page.load(f.state, f.ui);
    ASSERT_EQ(page.states(), (QStringList {"VT", "NY", "MA", "O'"}));
    EXPECT_EQ(page.selected(), -1);

    page.deleteState(f.state, f.ui);
    EXPECT_EQ(rowCount(f.db(), taxes), 4) << "nothing is deleted while no state is selected";

    // Clicking a state shows its rate: MA at index 2 holds 0.0625 in the demo data.
    page.clickState(f.state, f.ui, 2);
    EXPECT_EQ(page.rateText().toDouble(), 0.0625);
    page.clickState(f.state, f.ui, 3);
    EXPECT_EQ(page.rateText().toDouble(), 0.07);
    // Only the selected O' is removed; the selection is cleared afterwards and no message is
    // shown.
    page.deleteState(f.state, f.ui);
    EXPECT_EQ(page.states(), (QStringList {"VT", "NY", "MA"}));
    EXPECT_EQ(page.selected(), -1);
    EXPECT_TRUE(f.ui.messages().isEmpty());
}

TEST(Cards, AddStoresUpperCaseAndDeleteTakesTheSelectedCardOnly)
{
    CatalogueFixture f;
    CardSettings page;
    page.load(f.state, f.ui);
    // Four adds: "visa" becomes VISA, the apostrophes of the second name are kept while it is
    // upper-cased, and the empty and the cancelled answers add nothing.
    queuePrompts(f.ui, {QStringLiteral("visa"), QStringLiteral("O'Brien's Store Card"), QString(), std::nullopt});
    for (int i = 0; i < 4; ++i)
        page.addCard(f.state, f.ui);
    EXPECT_EQ(f.ui.log.first(), QStringLiteral("prompt: Enter New Card Name:  [ADD CARD]"));
    EXPECT_EQ(page.cards(), (QStringList {"VISA", "O'BRIEN'S STORE CARD"}));

    page.deleteCard(f.state, f.ui);
    EXPECT_EQ(rowCount(f.db(), cards), 2) << "nothing is deleted while no card is selected";

    page.select(1);
    page.deleteCard(f.state, f.ui);
    EXPECT_EQ(page.cards(), QStringList {"VISA"});
    EXPECT_EQ(rowsInStoredOrder(f.db(), cards).first().text(QStringLiteral("card type")), QStringLiteral("VISA"));
}

TEST(Cards, AReadOnlyCatalogAddsAndDeletesNothing)
{
    // The demo catalogue has four cards. Both the add and the delete fail with one message each,
    // and neither the list nor the table changes.
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    f.makeCatalogReadOnly();
    CardSettings page;
    page.load(f.state, f.ui);
    queuePrompts(f.ui, {QStringLiteral("visa")});
    page.addCard(f.state, f.ui);
    page.select(0);
    page.deleteCard(f.state, f.ui);
    EXPECT_EQ(f.ui.messages().size(), 2);
    EXPECT_EQ(page.cards().size(), 4);
    EXPECT_EQ(rowCount(f.db(), cards), 4);
}

} // namespace

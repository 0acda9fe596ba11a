/*
 * Checks ShippingSettings over the "shipping" table, which holds ten slots per shipping class.
 * Types are edited only in class 1 and a change there shows up in the other classes, while each
 * class keeps its own costs and its own multi flag. Cost text and type text are validated and
 * refusals are shown as messages. Typed characters are accepted or refused per class, column and
 * slot, and a read-only catalogue leaves both the rows and the page unchanged.
 */
#include "SettingsFixture.h"
#include "settings/ShippingSettings.h"
#include "support/QtPrint.h"

namespace {

const QString shipping = QStringLiteral("shipping");

// Tests index these rows by slot number: slot i of a class is row i here, as the rowid comparisons
// confirm.
QList<Record> classRows(Database& db, int shipClass)
{
    return rowsWithKey(db, shipping, QStringLiteral("class"), shipClass);
}

TEST(Shipping, LoadShowsTheTenSlotsOfClassOne)
{
    CatalogueFixture f;
    ShippingSettings page;
    // The class picker offers ten labels, the first written with a leading space.
    EXPECT_EQ(ShippingSettings::classEntries().first(), QStringLiteral(" 1"));
    EXPECT_EQ(ShippingSettings::classEntries().size(), 10);
    // A class chosen before load does not survive it: load shows class 1.
    page.chooseClass(f.state, f.ui, 4);
    page.load(f.state, f.ui);
    EXPECT_EQ(page.shownClass(), 1);
    EXPECT_EQ(page.slots().size(), 10);
    EXPECT_EQ(page.slots().first().rowid, classRows(f.db(), 1).first().rowid);
    EXPECT_FALSE(page.typeColumnLocked());
    EXPECT_EQ(f.ui.busyDepth, 0);
    EXPECT_TRUE(f.ui.messages().isEmpty());
}

TEST(Shipping, ARenamedClassOneTypeReachesTheNextClassChosen)
{
    CatalogueFixture f;
    ShippingSettings page;
    page.load(f.state, f.ui);
    // A type stored in class 1 appears in class 2's slot 2, while that slot still refers to class
    // 2's own row. Outside class 1 the type column is locked.
    page.storeCell(f.state, f.ui, 2, ShippingSettings::TypeColumn, QStringLiteral("O'Brien's Express"));
    page.chooseClass(f.state, f.ui, 2);
    EXPECT_TRUE(page.typeColumnLocked());
    EXPECT_EQ(page.slots()[2].type, QStringLiteral("O'Brien's Express"));
    EXPECT_EQ(page.slots()[2].rowid, classRows(f.db(), 2)[2].rowid);
}

TEST(Shipping, EmptyingAClassOneTypeEmptiesTheSlotEverywhereButOtherClassesKeepTheirCosts)
{
    CatalogueFixture f;
    ShippingSettings page;
    page.load(f.state, f.ui);
    page.storeCell(f.state, f.ui, 0, ShippingSettings::TypeColumn, QStringLiteral("GROUND"));
    page.storeCell(f.state, f.ui, 0, ShippingSettings::CostColumn, QStringLiteral("4.50"));
    page.chooseClass(f.state, f.ui, 3);
    // A leading dollar sign is accepted, so "$7.25" is stored as 7.25 for class 3 only.
    page.storeCell(f.state, f.ui, 0, ShippingSettings::CostColumn, QStringLiteral("$7.25"));
    EXPECT_EQ(classRows(f.db(), 3)[0].number(QStringLiteral("shipping cost")), 7.25);

    page.chooseClass(f.state, f.ui, 1);
    // Emptying a type in class 1 clears that slot's type in all ten classes and zeroes the class 1
    // cost, but class 3 keeps its 7.25.
    page.storeCell(f.state, f.ui, 0, ShippingSettings::TypeColumn, QString());
    const Record classOne = classRows(f.db(), 1)[0];
    EXPECT_EQ(classOne.text(QStringLiteral("shipping type")), QString());
    EXPECT_EQ(classOne.number(QStringLiteral("shipping cost")), 0);

    page.chooseClass(f.state, f.ui, 3);
    EXPECT_EQ(page.slots()[0].type, QString());
    EXPECT_EQ(page.slots()[0].cost, 7.25);
    for (int shipClass = 1; shipClass <= 10; ++shipClass)
        EXPECT_EQ(classRows(f.db(), shipClass)[0].text(QStringLiteral("shipping type")), QString()) << shipClass;
}

// typed is the cost text entered and stored is the expected result. A stored value of 2 means the
// entry was refused and the previous cost kept.
struct CostCase
{
    const char* typed;
    double stored;
};

// What storing a cost cell keeps, for a slot with the type GROUND and the cost 2.
TEST(Shipping, StoringACostCell)
{
    // Accepted: plain decimals, blank text as 0, and a dollar sign with thousands commas
    // ("$1,200.5" gives 1200.5). Refused: letters, any exponent form (even "1e2"), overflow, inf,
    // nan and a second decimal point.
    for (const CostCase c : {CostCase {"3.75", 3.75}, CostCase {"", 0}, CostCase {"  ", 0},
             CostCase {"$1,200.5", 1200.5}, CostCase {"abc", 2}, CostCase {"1e999", 2}, CostCase {"1e2", 2},
             CostCase {"inf", 2}, CostCase {"nan", 2}, CostCase {"1.2.3", 2}}) {
        CatalogueFixture f;
        ShippingSettings page;
        page.load(f.state, f.ui);
        // The slot first gets a type, since a slot without one keeps a cost of 0.
        page.storeCell(f.state, f.ui, 5, ShippingSettings::TypeColumn, QStringLiteral("GROUND"));
        page.storeCell(f.state, f.ui, 5, ShippingSettings::CostColumn, QStringLiteral("2"));
        page.storeCell(f.state, f.ui, 5, ShippingSettings::CostColumn, QLatin1String(c.typed));
        EXPECT_EQ(classRows(f.db(), 1)[5].number(QStringLiteral("shipping cost")), c.stored) << c.typed;
        EXPECT_EQ(page.slots()[5].cost, c.stored) << c.typed;
        // Every refusal shows exactly one message; accepted entries show none.
        const bool refused = c.stored == 2;
        EXPECT_EQ(
            f.ui.messages(), refused ? QStringList {QStringLiteral("info: Must be a decimal value!")} : QStringList())
            << c.typed;
    }
}

// shipping.dat holds one value per line for the cart script.
TEST(Shipping, ALineBreakInATypeIsRefused)
{
    CatalogueFixture f;
    ShippingSettings page;
    page.load(f.state, f.ui);
    page.storeCell(f.state, f.ui, 2, ShippingSettings::TypeColumn, QStringLiteral("GROUND"));
    // A CR, an LF or a CRLF is each refused, leaving GROUND in both the row and the slot, with one
    // message per attempt.
    for (const char* typed : {"AIR\nMAIL", "AIR\r", "\r\n"}) {
        page.storeCell(f.state, f.ui, 2, ShippingSettings::TypeColumn, QLatin1String(typed));
        EXPECT_EQ(classRows(f.db(), 1)[2].text(QStringLiteral("shipping type")), QStringLiteral("GROUND")) << typed;
        EXPECT_EQ(page.slots()[2].type, QStringLiteral("GROUND"));
    }
    EXPECT_EQ(f.ui.messages(), QStringList(3, QStringLiteral("info: A name may not contain a line break!")));
}

TEST(Shipping, ASlotWithoutATypeKeepsACostOfZero)
{
    CatalogueFixture f;
    ShippingSettings page;
    page.load(f.state, f.ui);
    // A cost typed into a slot that has no type is not stored.
    page.storeCell(f.state, f.ui, 1, ShippingSettings::CostColumn, QStringLiteral("5"));
    EXPECT_EQ(classRows(f.db(), 1)[1].number(QStringLiteral("shipping cost")), 0);
}

TEST(Shipping, TheTypeColumnOfAnotherClassIsNotStored)
{
    CatalogueFixture f;
    ShippingSettings page;
    page.chooseClass(f.state, f.ui, 4);
    // Class 4 shows the type column locked, so the store is ignored and the row stays empty.
    page.storeCell(f.state, f.ui, 0, ShippingSettings::TypeColumn, QStringLiteral("AIR"));
    EXPECT_EQ(classRows(f.db(), 4)[0].text(QStringLiteral("shipping type")), QString());
}

// slotHasType picks slot 0, which gets GROUND below, or the typeless slot 1. message is the
// refusal text that is expected.
struct TypedCase
{
    int shipClass;
    bool slotHasType;
    ShippingSettings::Column column;
    char typed;
    const char* message; // empty: the character is taken
};

TEST(Shipping, CharactersTypedIntoTheGrid)
{
    const char* classOneOnly = "You can only add/modify/delete Shipping types from shipping Class 1!";
    const char* needType = "You must supply a shipping type!";
    // Outside class 1 the type column refuses every character. The cost column refuses characters
    // for a typeless slot, except '0', in any class, and accepts them once the slot has a type.
    const TypedCase cases[] = {
        {4, true, ShippingSettings::TypeColumn, 'x', classOneOnly},
        {4, false, ShippingSettings::TypeColumn, '0', classOneOnly},
        {1, false, ShippingSettings::TypeColumn, 'x', ""},
        {1, false, ShippingSettings::CostColumn, '5', needType},
        {4, false, ShippingSettings::CostColumn, '.', needType},
        {1, false, ShippingSettings::CostColumn, '0', ""},
        {1, true, ShippingSettings::CostColumn, '5', ""},
        {4, true, ShippingSettings::CostColumn, '5', ""},
    };
    CatalogueFixture f;
    ShippingSettings page;
    page.load(f.state, f.ui);
    page.storeCell(f.state, f.ui, 0, ShippingSettings::TypeColumn, QStringLiteral("GROUND"));
    for (const TypedCase& c : cases) {
        page.chooseClass(f.state, f.ui, c.shipClass);
        f.ui.log.clear();
        const int slot = c.slotHasType ? 0 : 1;
        const bool taken = page.acceptCharacter(f.ui, slot, c.column, QLatin1Char(c.typed));
        // Refusals are shown with the "info: " prefix, and a character is taken exactly when no
        // message is expected.
        const QStringList expected
            = *c.message ? QStringList {QStringLiteral("info: ") + QLatin1String(c.message)} : QStringList {};
        EXPECT_EQ(taken, !*c.message) << c.shipClass << ' ' << c.column << ' ' << c.typed;
        EXPECT_EQ(f.ui.messages(), expected) << c.shipClass << ' ' << c.column << ' ' << c.typed;
    }
}

// Setting multi while class 3 is shown sets the flag to 1 in every class 3 row and leaves classes
// 2 and 4 at 0. Choosing a class reloads the flag from its rows and puts the current slot back at
// 0.
TEST(Shipping, TheMultiBoxWritesEveryRowOfTheShownClassOnly)
{
    CatalogueFixture f;
    ShippingSettings page;
    page.chooseClass(f.state, f.ui, 3);
    page.setMulti(f.state, f.ui, true);
    for (int shipClass : {2, 3, 4})
        for (const Record& row : classRows(f.db(), shipClass))
            EXPECT_EQ(row.integer(QStringLiteral("multi")), shipClass == 3 ? 1 : 0) << shipClass;
    page.chooseClass(f.state, f.ui, 2);
    EXPECT_FALSE(page.multi());
    page.chooseClass(f.state, f.ui, 3);
    EXPECT_TRUE(page.multi());
    EXPECT_EQ(page.currentSlot(), 0);
}

TEST(Shipping, AReadOnlyCatalogKeepsItsRowsAndSaysSo)
{
    CatalogueFixture f;
    ShippingSettings page;
    page.load(f.state, f.ui);
    // The page is loaded first so that only the two later writes meet the read-only catalogue.
    // Each fails with one message, and the page goes back to what is stored: an empty type and
    // multi off.
    f.makeCatalogReadOnly();
    page.storeCell(f.state, f.ui, 0, ShippingSettings::TypeColumn, QStringLiteral("GROUND"));
    page.setMulti(f.state, f.ui, true);
    ASSERT_EQ(f.ui.messages().size(), 2);
    EXPECT_TRUE(f.ui.messages().first().startsWith(QStringLiteral("info: The changes could not be saved!")));
    EXPECT_EQ(page.slots()[0].type, QString());
    EXPECT_FALSE(page.multi());
    EXPECT_EQ(classRows(f.db(), 1)[0].integer(QStringLiteral("multi")), 0);
}

} // namespace

/*
 * Tests the cart data writer, which turns the catalogue's shipping, taxes and cards tables into
 * shipping.dat, taxes.dat and cards.dat in a site folder, and also tests the number format those
 * files use. The fixture copies the template catalogue, checks that the shipping table holds 100
 * rows, clears every row's type and cost, and lets tests address a row by class and slot. Each
 * test fills rows, calls writeCartDataFiles and compares the bytes written, one value per line
 * with CRLF endings. The last test covers propagateShippingTypes, which rewrites the catalogue
 * file itself.
 */
#include "generator/CartDataFiles.h"
#include "session/AppState.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {

TEST(CartNumber, IsWrittenTheWayTheCartScriptReadsIt)
{
    // A number is written with a leading blank where no minus stands, a trailing blank, no
    // trailing zeros and no zero before the point. For example, 0.0825 becomes " .0825 " and -0.5
    // becomes "-.5 ". 0.1 + 0.2 is not exactly 0.3 as a double yet is written as " .3 ". Negative
    // zero is written as " 0 ", and 1e20 is spelled out with all its digits.
    const std::pair<double, const char*> cases[] = {
        {3, " 3 "},
        {4.5, " 4.5 "},
        {4.50, " 4.5 "},
        {0.0825, " .0825 "},
        {-2, "-2 "},
        {-0.5, "-.5 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {10, " 10 "},
        {0.1 + 0.2, " .3 "},
        {1234567.25, " 1234567.25 "},
        {12.0001, " 12.0001 "},
        {1e20, " 100000000000000000000 "},
        {0.000001, " .000001 "},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(cartNumber(value), QByteArray(text)) << value;
}

class CartDataFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.programDir = home.path();
        state.catalogFileName = QStringLiteral("ct_shop.mdb"); // relative to the program directory
        // The catalogue file itself is placed under the home, where programDir points.
        ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), home.file(state.catalogFileName)));
        state.catalogDb = Database::open(home.file(state.catalogFileName));
        htmlDir = home.file(QStringLiteral("shop/html_www/"));
        ASSERT_TRUE(QDir().mkpath(htmlDir));
        shipping = rowsInStoredOrder(*state.catalogDb, QStringLiteral("shipping"));
        // The template ships 100 shipping rows, ten classes of ten slots. setSlot indexes into
        // this list by position, so the count has to match.
        ASSERT_EQ(shipping.size(), 100);
        // Every row starts with no type and a cost of 0, so each test sets only what it checks.
        for (const Record& row : shipping)
            saveRow(db(), QStringLiteral("shipping"), row.rowid,
                {{QStringLiteral("shipping type"), QVariant()}, {QStringLiteral("shipping cost"), 0}});
    }

    Database& db() { return *state.catalogDb; }

    // Slot 1..10 of class 1..10.
    void setSlot(int shipClass, int slot, const QVariantMap& values)
    {
        // The row index is (class - 1) * 10 + slot - 1, so class 4, slot 2 is row 31.
        saveRow(db(), QStringLiteral("shipping"), shipping[(shipClass - 1) * 10 + slot - 1].rowid, values);
    }

    QByteArray written(const char* name) const { return readBytes(htmlDir + QLatin1String(name)); }

    TestHome home;
    AppState state;
    QString htmlDir; // the run's site folder
    ScriptedInteraction ui;
    QList<Record> shipping;
};

// Only slot 1 of class 1 has a type, so each class yields one group of four lines: class number,
// multi, type and that slot's cost. Ten classes give 40 lines, starting with class 10.
TEST_F(CartDataFiles, OneGroundTypeGivesFortyLinesFromClassTenDown)
{
    setSlot(1, 1, {{QStringLiteral("shipping type"), QStringLiteral("GROUND")}});
    // Per class: multi and the cost of slot 1.
    const std::pair<int, double> classes[]
        = {{1, 4.5}, {1, 5}, {0, 6.25}, {0, 7}, {1, 8.1}, {1, 9}, {0, 10}, {0, 12}, {1, 0.75}, {1, 20}};
    // The expected costs in cartNumber's form, for example 0.75 as " .75 ".
    const char* costText[] = {" 4.5 ", " 5 ", " 6.25 ", " 7 ", " 8.1 ", " 9 ", " 10 ", " 12 ", " .75 ", " 20 "};
    for (int c = 1; c <= 10; ++c)
        for (int slot = 1; slot <= 10; ++slot)
            setSlot(c, slot,
                {{QStringLiteral("multi"), classes[c - 1].first},
                    {QStringLiteral("shipping cost"), slot == 1 ? classes[c - 1].second : 3.0}});

    ASSERT_TRUE(writeCartDataFiles(state, ui, htmlDir));

    QByteArray expected;
    // The class and multi lines also carry the leading and trailing blanks.
    for (int c = 10; c >= 1; --c)
        expected += " " + QByteArray::number(c) + " \r\n " + QByteArray::number(classes[c - 1].first)
            + " \r\nGROUND\r\n" + costText[c - 1] + "\r\n";
    EXPECT_EQ(written("shipping.dat"), expected);
    EXPECT_EQ(written("shipping.dat").count("\r\n"), 40);
    EXPECT_TRUE(written("shipping.dat").startsWith(" 10 \r\n 1 \r\nGROUND\r\n 20 \r\n 9 \r\n"));
    // Nothing was shown to the user.
    EXPECT_TRUE(ui.log.isEmpty());
}

// Two types in class 1 give two groups per class and 80 lines. Within a class, slot 2 comes before
// slot 1.
TEST_F(CartDataFiles, ShippingRowsGoLastSlotFirstAndTypesComeFromClassOne)
{
    setSlot(1, 1, {{QStringLiteral("shipping type"), QStringLiteral("GROUND")}});
    setSlot(1, 2, {{QStringLiteral("shipping type"), QStringLiteral("2ND DAY AIR")}});
    // A type stored in a class other than 1 is ignored here, because slot names come from class 1.
    setSlot(4, 2, {{QStringLiteral("shipping type"), QStringLiteral("stale name")}});
    setSlot(10, 1, {{QStringLiteral("shipping cost"), 11.5}, {QStringLiteral("multi"), 1}});
    setSlot(10, 2, {{QStringLiteral("shipping cost"), 23}, {QStringLiteral("multi"), 1}});

    ASSERT_TRUE(writeCartDataFiles(state, ui, htmlDir));

    const QByteArray file = written("shipping.dat");
    // Class 10's own costs, 23 for slot 2 and 11.5 for slot 1, appear under class 1's type names.
    EXPECT_TRUE(file.startsWith(" 10 \r\n 1 \r\n2ND DAY AIR\r\n 23 \r\n 10 \r\n 1 \r\nGROUND\r\n 11.5 \r\n"));
    // Class 1 closes the file with its cleared multi and its costs of 0.
    EXPECT_TRUE(file.endsWith(" 1 \r\n 0 \r\n2ND DAY AIR\r\n 0 \r\n 1 \r\n 0 \r\nGROUND\r\n 0 \r\n"));
    EXPECT_EQ(file.count("\r\n"), 80);
    EXPECT_FALSE(file.contains("stale name"));
}

TEST_F(CartDataFiles, TaxesAndCardsAreWrittenInStoredOrder)
{
    addRow(db(), QStringLiteral("taxes"),
        {{QStringLiteral("state"), QStringLiteral("NY")}, {QStringLiteral("tax rate"), 0.0825}});
    addRow(db(), QStringLiteral("taxes"),
        {{QStringLiteral("state"), QStringLiteral("CA")}, {QStringLiteral("tax rate"), 0.0725}});
    addRow(db(), QStringLiteral("taxes"),
        {{QStringLiteral("state"), QStringLiteral("OR")}, {QStringLiteral("tax rate"), 0}});
    for (const char* card : {"VISA", "MASTERCARD", "CARTE BLEUE \xC3\x89"})
        addRow(db(), QStringLiteral("cards"), {{QStringLiteral("card type"), QString::fromUtf8(card)}});

    ASSERT_TRUE(writeCartDataFiles(state, ui, htmlDir));

    // Each tax row is the state line followed by the rate as a cart number, and a rate of 0 still
    // writes " 0 ". Card names are written in stored order with their UTF-8 bytes unchanged.
    EXPECT_EQ(written("taxes.dat"), QByteArray("NY\r\n .0825 \r\nCA\r\n .0725 \r\nOR\r\n 0 \r\n"));
    EXPECT_EQ(written("cards.dat"), QByteArray("VISA\r\nMASTERCARD\r\nCARTE BLEUE \xC3\x89\r\n"));
}

// The cart script reads the files in fixed groups of lines: a line break already stored in a value is written as a
// blank so that no value spills onto the next line.
TEST_F(CartDataFiles, LineBreaksInStoredValuesAreWrittenAsBlanks)
{
    // The CR and the LF each become one blank, which leaves two blanks between the words.
    setSlot(1, 1, {{QStringLiteral("shipping type"), QStringLiteral("2ND\r\nDAY")}});
    // A trailing LF becomes a trailing blank, so "N\n" is written as "N ".
    addRow(db(), QStringLiteral("taxes"),
        {{QStringLiteral("state"), QStringLiteral("N\n")}, {QStringLiteral("tax rate"), 0.05}});
    addRow(db(), QStringLiteral("cards"), {{QStringLiteral("card type"), QStringLiteral("VISA\rGOLD")}});

    ASSERT_TRUE(writeCartDataFiles(state, ui, htmlDir));

    // There are still 40 lines, because the break inside the type added none.
    EXPECT_EQ(written("shipping.dat").count("\r\n"), 40);
    EXPECT_TRUE(written("shipping.dat").startsWith(" 10 \r\n 0 \r\n2ND  DAY\r\n"));
    EXPECT_EQ(written("taxes.dat"), QByteArray("N \r\n .05 \r\n"));
    EXPECT_EQ(written("cards.dat"), QByteArray("VISA GOLD\r\n"));
}

// Files left by an earlier run are replaced even when every table is empty. Afterwards exactly
// these three files remain, each zero bytes long.
TEST_F(CartDataFiles, EmptyTablesGiveEmptyFilesThatReplaceOldOnes)
{
    for (const char* name : {"shipping.dat", "taxes.dat", "cards.dat"})
        ASSERT_TRUE(writeBytes(htmlDir + QLatin1String(name), "from the last run\r\n"));

    ASSERT_TRUE(writeCartDataFiles(state, ui, htmlDir));

    // No other file, a temporary one included, is left in the folder.
    EXPECT_EQ(QDir(htmlDir).entryList(QDir::Files, QDir::Name),
        (QStringList {QStringLiteral("cards.dat"), QStringLiteral("shipping.dat"), QStringLiteral("taxes.dat")}));
    for (const char* name : {"shipping.dat", "taxes.dat", "cards.dat"}) {
        EXPECT_TRUE(QFile::exists(htmlDir + QLatin1String(name))) << name;
        EXPECT_EQ(written(name), QByteArray()) << name;
    }
}

TEST_F(CartDataFiles, AFileThatCannotBeWrittenEndsTheRunWithAMessage)
{
    // A folder in the way of taxes.dat.
    ASSERT_TRUE(QDir().mkpath(htmlDir + QStringLiteral("taxes.dat/inside")));

    // The writer returns false and reports one info message that names the path, with a reason
    // after the colon.
    EXPECT_FALSE(writeCartDataFiles(state, ui, htmlDir));

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(
        QStringLiteral("info: Cannot write the file ") + htmlDir + QStringLiteral("taxes.dat: ")));
    // The temporary file is removed, and cards.dat, which is written after taxes.dat, never
    // appears.
    EXPECT_FALSE(QFile::exists(htmlDir + QStringLiteral("taxes.dat.tmp")));
    EXPECT_FALSE(QFile::exists(htmlDir + QStringLiteral("cards.dat")));

    // A site folder that does not exist also fails, with exactly one message to a fresh
    // interaction.
    ScriptedInteraction again;
    htmlDir = home.file(QStringLiteral("removed meanwhile/"));
    EXPECT_FALSE(writeCartDataFiles(state, again, htmlDir));
    EXPECT_EQ(again.messages().size(), 1);
}

// Class 1 names slots 1 and 3, while class 7 has a name in slot 2, which is empty in class 1 and
// so must be cleared.
TEST_F(CartDataFiles, PropagationCopiesClassOneTypesIntoEveryClass)
{
    setSlot(1, 1, {{QStringLiteral("shipping type"), QStringLiteral("GROUND")}});
    setSlot(1, 3, {{QStringLiteral("shipping type"), QStringLiteral("O'HARE EXPRESS")}});
    setSlot(5, 1, {{QStringLiteral("shipping cost"), 9.5}});
    setSlot(7, 2, {{QStringLiteral("shipping type"), QStringLiteral("emptied in class 1")}});

    ASSERT_TRUE(propagateShippingTypes(home.file(state.catalogFileName)));

    const QList<Record> rows = rowsInStoredOrder(db(), QStringLiteral("shipping"));
    for (int i = 0; i < 100; ++i) {
        const QString type = rows[i].text(QStringLiteral("shipping type"));
        // Stored order runs class by class, so row i is slot i % 10 + 1, and row 40 is class 5,
        // slot 1.
        const int slot = i % 10 + 1;
        EXPECT_EQ(type,
            slot == 1       ? QStringLiteral("GROUND")
                : slot == 3 ? QStringLiteral("O'HARE EXPRESS")
                            : QString())
            << "row " << i;
    }
    // Only types are copied, so class 5's cost of 9.5 survives.
    EXPECT_EQ(rows[40].number(QStringLiteral("shipping cost")), 9.5) << "costs stay";
    // A catalogue path that does not exist gives false.
    EXPECT_FALSE(propagateShippingTypes(home.file(QStringLiteral("ct_gone.mdb"))));
}

} // namespace

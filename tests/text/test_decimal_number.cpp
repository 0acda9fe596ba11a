/*
 * Tests decimalNumber, which accepts only plain decimals with an optional sign, point and
 * surrounding blanks, and typedNumber, which also takes a currency sign in Amount fields and a
 * percent sign in Rate fields; each table pairs a text with its expected value or nullopt.
 */
#include "support/QtPrint.h"
#include "text/DecimalNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalNumber, PlainDecimalsWithSignPointAndBlanksAreNumbers)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},
        {"-3.5", -3.5},
        {"+7", 7},
        {"1.", 1},
        {".25", 0.25},
        {" 3", 3}, // the ship-class list's entries carry a leading blank
        {"4 ", 4},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e3", std::nullopt},
        {"1,000", std::nullopt},
        {"12a", std::nullopt},
        {"$5", std::nullopt},
        {"- 5", std::nullopt},
        {"6%", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // A run of 400 nines overflows a double, so it is refused instead of coming back as infinity.
    EXPECT_EQ(decimalNumber(QString(400, u'9')), std::nullopt) << "too large to be finite";
}

// What a user types into a price, a rate or a weight field: the extra signs count only where the field is of that
// kind.
TEST(DecimalNumber, TypedNumbersTakeTheSignsTheirFieldAllows)
{
    using K = NumberKind;
    // In Amount fields one currency sign may stand before or after the minus, and blanks inside
    // are dropped, so "1 200" gives 1200. In Rate fields a trailing percent divides by a hundred,
    // so "6%" gives 0.06. Plain takes neither sign.
    const struct
    {
        const char* text;
        K kind;
        std::optional<double> value;
    } cases[] = {
        {"$12.50", K::Amount, 12.5},
        {" $ 12.50 ", K::Amount, 12.5},
        {"-$3", K::Amount, -3},
        {"$-3", K::Amount, -3},
        {"€4", K::Amount, 4},
        {"£ 0.99", K::Amount, 0.99},
        {"1 200", K::Amount, 1200},
        {"12", K::Amount, 12},
        {"$", K::Amount, std::nullopt},
        {"$$5", K::Amount, std::nullopt},
        {"-$-3", K::Amount, std::nullopt},
        {"5$", K::Amount, std::nullopt},
        {"US5", K::Amount, std::nullopt},
        {"6%", K::Amount, std::nullopt},
        {"6%", K::Rate, 0.06},
        {"8.25 %", K::Rate, 0.0825},
        {".0825", K::Rate, 0.0825},
        {"%", K::Rate, std::nullopt},
        {"6%%", K::Rate, std::nullopt},
        {"$6", K::Rate, std::nullopt},
        {"2.5", K::Plain, 2.5},
        {" 1 0 ", K::Plain, 10},
        {"$5", K::Plain, std::nullopt},
        {"5%", K::Plain, std::nullopt},
        {"abc", K::Plain, std::nullopt},
        {"", K::Plain, std::nullopt},
    };
    // fromUtf8 here, not fromLatin1 as above, because the euro and pound signs are written as
    // UTF-8 bytes.
    for (const auto& c : cases)
        EXPECT_EQ(typedNumber(QString::fromUtf8(c.text), c.kind), c.value) << c.text;
}

} // namespace

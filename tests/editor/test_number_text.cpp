/*
 * Checks two number helpers: roundToInt32 rounds halves to the even neighbour and yields nothing
 * once the result leaves the qint32 range, and plainDecimal writes a double with at most fifteen
 * significant digits and never an exponent.
 */
#include "editor/NumberText.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, RoundingToWholeNumbersTakesHalvesToTheEvenNeighbour)
{
    const struct
    {
        double value;
        std::optional<qint32> whole;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {19.8, 20},
        {0.49, 0},
        {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt}, // rounds to 2^31, outside the range
        {-2147483648.5, -2147483648}, // the even neighbour is inside
        {-2147483649.0, std::nullopt},
        {1e300, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt32(c.value), c.whole) << c.value;
}

// Fifteen digits hide binary noise: the sum for 24.9875 need not be exact as a double, and 1/3
// stops after fifteen threes.
TEST(NumberText, PlainDecimalKeepsFifteenSignificantDigitsAndNoExponent)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {19.99 * 0.25 + 19.99, "24.9875"},
        {20 * 0.5 + 20, "30"},
        {20 * 50.0 + 20, "1020"},
        {-0.5, "-0.5"},
        {0, "0"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainDecimal(c.value), QLatin1String(c.text)) << c.text;
}

} // namespace

/*
 * Checks resizeLayout, which raises each side of a window in twips to its minimum and lays out the
 * tab area, the tree and the stop button from the result.
 */
#include "app/ResizeRule.h"
#include "session/SettingsPage.h"

#include <gtest/gtest.h>

TEST(ResizeRule, SnapsEachSideToItsMinimumOnItsOwn)
{
    struct Case
    {
        QSize window;
        QSize expected;
        bool snapped;
    };
    // Minimum 9612 by 6540; each short side is raised on its own, and windowSnapped is set when
    // either changed.
    const Case cases[] = {
        {{9000, 6000}, {9612, 6540}, true},
        {{12000, 6539}, {12000, 6540}, true},
        {{9611, 8000}, {9612, 8000}, true},
        {{9612, 6540}, {9612, 6540}, false},
        {{15000, 11000}, {15000, 11000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        const ResizeLayout out = resizeLayout({c.window, 1.0, ItemsCatsPage});
        EXPECT_EQ(out.window, c.expected);
        EXPECT_EQ(out.windowSnapped, c.snapped);
    }
}

TEST(ResizeRule, LaysOutTheTabsFromTheSnappedWindow)
{
    // Snapped to 9612x6540, then scaled 0.5 across only: 9612*0.5 = 4806 wide, and 6540-1550 =
    // 4990 high.
    const ResizeLayout out = resizeLayout({{4000, 3000}, 0.5, ItemsCatsPage});
    EXPECT_EQ(out.tabArea, QSize(4806, 6540 - 1550));
}

TEST(ResizeRule, ItemsCatsPageSizesTheTreeAndPlacesTheStopButton)
{
    // Tab area 12000*0.98 = 11760 by 9000-1550 = 7450; the tree is 200 narrower and 660 shorter.
    const ResizeLayout out = resizeLayout({{12000, 9000}, 0.98, ItemsCatsPage});
    EXPECT_EQ(out.tabArea, QSize(11760, 7450));
    ASSERT_TRUE(out.tree);
    EXPECT_EQ(*out.tree, QSize(11560, 6790));
    ASSERT_TRUE(out.stopButton);
    EXPECT_EQ(*out.stopButton, QPoint(11560 / 2 - 300, 6790 / 2));
}

TEST(ResizeRule, SettingsPagesAreLeftToTheirOwnLayouts)
{
    for (int page = CompanyInformationPage; page <= CartTypePage; ++page) {
        SCOPED_TRACE(page);
        const ResizeLayout out = resizeLayout({{12000, 9000}, 1.0, page});
        EXPECT_EQ(out.tabArea, QSize(12000, 7450));
        EXPECT_FALSE(out.tree);
        EXPECT_FALSE(out.stopButton);
    }
}

TEST(ResizeRule, TheMinimumInPixelsNeverFallsBelowTheMinimumInTwips)
{
    // Rounding up covers the minimum: 641 pixels convert back to at least 9612 twips.
    EXPECT_EQ(Twips::toPixelsAtLeast(Twips::minWindowWidth), 641);
    EXPECT_EQ(Twips::toPixelsAtLeast(Twips::minWindowHeight), 436);
    EXPECT_GE(Twips::fromPixels(641), Twips::minWindowWidth);
    EXPECT_EQ(Twips::toPixels(1550), 103);
    EXPECT_EQ(Twips::toPixels(-500), -33);
}

/*
 * Tests the text helpers on four things: splitting a path, walking back to a file name before a
 * position, turning blanks into plus signs, and turning a stored colour into its HTML form; each
 * parameterised suite checks one case struct per run.
 */
#include "support/QtPrint.h"
#include "text/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char* path;
    const char* name;
    const char* directory;
};

class PathSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(PathSplit, NameAndDirectoryAtTheLastSeparator)
{
    const SplitCase& c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(fileNamePart(path), QString::fromUtf8(c.name));
    EXPECT_EQ(directoryPart(path), QString::fromUtf8(c.directory));
}

// Only "/" splits: a backslash stays in the name, and a name directly below the root gets an empty
// directory, not "/".
INSTANTIATE_TEST_SUITE_P(TextHelpers, PathSplit,
    ::testing::Values(SplitCase {"/a/b.sty", "b.sty", "/a"}, SplitCase {"b.sty", "b.sty", ""},
        SplitCase {"/a/", "", "/a"}, SplitCase {"", "", ""}, SplitCase {"/b.sty", "b.sty", ""},
        SplitCase {"C:/b.sty", "b.sty", "C:"}, SplitCase {"a\\b.sty", "a\\b.sty", ""},
        SplitCase {"/x y/ä b.sty", "ä b.sty", "/x y"}));

struct NameBeforeCase
{
    qsizetype position;
    const char* text;
    const char* expected;
};

class NameBefore : public ::testing::TestWithParam<NameBeforeCase>
{
};

TEST_P(NameBefore, WalksBackToAStopCharacter)
{
    const NameBeforeCase& c = GetParam();
    EXPECT_EQ(nameBefore(c.position, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
}

// The position is the index just after the dot, as 7 in "X=LOGO.GIF", where 'G' stands. The walk
// stops at "=", "|", a backslash or "/", but a blank or a double quote is kept in the name;
// position 0 or empty text gives an empty name.
INSTANTIATE_TEST_SUITE_P(TextHelpers, NameBefore,
    ::testing::Values(NameBeforeCase {7, "X=LOGO.GIF", "LOGO."}, NameBeforeCase {5, "LOGO.GIF", "LOGO."},
        NameBeforeCase {20, "SRC=|imagepath|LOGO.GIF", "LOGO."},
        NameBeforeCase {15, "<IMG SRC= LOGO.GIF", " LOGO."}, // the blank belongs to the name
        NameBeforeCase {13, "SRC=\"a\\b:c/d.GIF", "d."}, NameBeforeCase {8, "x\\\"LOGO.JPG", "\"LOGO."},
        NameBeforeCase {1, ".GIF", "."}, NameBeforeCase {0, "LOGO.GIF", ""}, NameBeforeCase {3, "", ""}));

TEST(TextHelpers, PlusForSpaces)
{
    // Each blank becomes one plus sign, so two blanks give two; a tab and percent codes stay as
    // they are.
    EXPECT_EQ(plusForSpaces(QStringLiteral("BLUE  SHIRT 10")), QStringLiteral("BLUE++SHIRT+10"));
    EXPECT_EQ(plusForSpaces(QStringLiteral("A&B%20\t")), QStringLiteral("A&B%20\t"));
    EXPECT_EQ(plusForSpaces(QString()), QString());
}

struct ColorCase
{
    const char* stored;
    const char* html;
};

class HtmlColor : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(HtmlColor, SwapsBlueAndRed)
{
    EXPECT_EQ(htmlColor(QString::fromUtf8(GetParam().stored)), QString::fromUtf8(GetParam().html));
}

// The outer digit pairs swap, so "#112233" gives "#332211"; an empty value gives just "#", and
// "#12" gives "#1212".
INSTANTIATE_TEST_SUITE_P(TextHelpers, HtmlColor,
    ::testing::Values(ColorCase {"#0000FF", "#FF0000"}, ColorCase {"#112233", "#332211"}, ColorCase {"", "#"},
        ColorCase {"#12", "#1212"}, ColorCase {"#abcdef", "#efcdab"}));

} // namespace

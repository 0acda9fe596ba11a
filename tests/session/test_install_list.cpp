/*
 * Checks parseInstallList, which turns raw bytes into records of source, destination and base
 * selector, one record per three fields. The parameterised cases pin down quoting, blank handling,
 * line breaks between fields, short trailing records, empty input and UTF-8 names. A last test
 * feeds the parser pseudo-random bytes and checks that it returns with a bounded number of
 * records.
 */
#include "session/InstallList.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

// Lets GoogleTest print records in failure output as {source|destination|baseSelector}.
inline void PrintTo(const InstallRecord& r, std::ostream* os)
{
    *os << "{" << r.source.toStdString() << "|" << r.destination.toStdString() << "|" << r.baseSelector.toStdString()
        << "}";
}

namespace {

struct ListCase
{
    const char* name;
    QByteArray text;
    QList<InstallRecord> expected;
};

class InstallListParse : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(InstallListParse, ReadsThreeFieldRecords)
{
    EXPECT_EQ(parseInstallList(GetParam().text), GetParam().expected);
}

InstallRecord rec(const char* a, const char* b, const char* c)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

// Fields are counted across line breaks, not line by line. In "unterminatedQuoteEndsAtLineEnd" the
// open quote runs to the line end, so "a,/b,appdir" is one field, "c" and "/d" complete that
// record, and "demo" starts a short record that is dropped.
INSTANTIATE_TEST_SUITE_P(FirstRun, InstallListParse,
    ::testing::Values(ListCase {"quoted", "\"a.sty\",\"/styles/home/a.sty\",\"appdir\"\r\n",
                          {rec("a.sty", "/styles/home/a.sty", "appdir")}},
        ListCase {
            "unquotedBlanksDropped", "  a b.sty , /x/a b.sty ,  demo  \n", {rec("a b.sty", "/x/a b.sty", "demo")}},
        ListCase {"quotedKeepsBlanksAndCommas", "\" a,b \",\"/d\",appdir", {rec(" a,b ", "/d", "appdir")}},
        ListCase {"fieldsOnSeparateLines", "a\r\n/b\r\nappdir\r\nc,/d,\r\ndemo\r\n",
            {rec("a", "/b", "appdir"), rec("c", "/d", "")}},
        ListCase {"blankLinesHoldNoField", "\r\n\r\na,/b,appdir\r\n\r\n   \r\nc,/d,demo",
            {rec("a", "/b", "appdir"), rec("c", "/d", "demo")}},
        ListCase {"lastRecordShortIsDropped", "a,/b,appdir\r\nc,/d\r\n", {rec("a", "/b", "appdir")}},
        ListCase {"unterminatedQuoteEndsAtLineEnd", "\"a,/b,appdir\r\nc,/d,demo\r\n", {rec("a,/b,appdir", "c", "/d")}},
        ListCase {"emptyFile", "", {}},
        ListCase {"textAfterClosingQuoteIgnored", "\"a\"x,\"/b\" ,appdir", {rec("a", "/b", "appdir")}},
        ListCase {"utf8Names", "\"ä.jpg\",\"/html_loc/images/ä.jpg\",\"demo\"",
            {rec("ä.jpg", "/html_loc/images/ä.jpg", "demo")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes come from a fixed formula, so each run parses the same input.
TEST(FirstRun, JunkInstallListEndsWithoutHanging)
{
    QByteArray junk;
    for (int i = 0; i < 100000; ++i)
        junk.append(char((i * 7919) % 256));
    const auto records = parseInstallList(junk);
    // Each record uses at least three fields, which bounds the count at one third of the input
    // plus one.
    EXPECT_LE(records.size(), 100000 / 3 + 1);
}

} // namespace

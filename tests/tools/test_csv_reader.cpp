/*
 * Tests readCsv on delimiter detection, quoting, byte-order marks, null versus empty fields and
 * blank lines, and on refusing broken input with an error text; flatten turns a table into lines
 * that compare exactly.
 */
#include "support/QtPrint.h"
#include "support/QtStream.h"
#include "tools/CsvReader.h"

#include <gtest/gtest.h>

namespace {

// Every record's fields, a null shown as <null>, joined by "|".
QStringList flatten(const CsvTable& t)
{
    QStringList out {t.header.join(u'|')};
    for (const CsvRecord& r : t.records) {
        QStringList fields;
        for (const CsvField& f : r.fields)
            fields << f.value_or(QStringLiteral("<null>"));
        // The record number counts the header as 1 and skips blank lines, so in "a\n\n1\n\n2\n"
        // the records are 2 and 3.
        out << QString::number(r.row) + u':' + fields.join(u'|');
    }
    return out;
}

TEST(CsvReader, ReadsQuotingDelimitersAndMarks)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        char delimiter;
        QStringList expected;
    } cases[] = {
        {"quoted comma, quote and line break", "a,b\r\n\"x, y\",\"say \"\"hi\"\"\nthere\"\r\n", ',',
            {"a|b", "2:x, y|say \"hi\"\nthere"}},
        {"byte-order mark", "\xEF\xBB\xBFitem number,b\n1,2\n", ',', {"item number|b", "2:1|2"}},
        {"semicolons with decimal commas", "a;b;c\n1,5;\"x;y\";3\n", ';', {"a|b|c", "2:1,5|x;y|3"}},
        {"tabs, blanks kept", "a\tb\n x \t\n", '\t', {"a|b", "2: x |<null>"}},
        {"empty unquoted is null, quoted is empty", "a,b,c\n,\"\",z\n", ',', {"a|b|c", "2:<null>||z"}},
        {"last line without its end, UTF-8", "a\nVase \xC3\xA9t\xC3\xA9", ',', {"a", QStringLiteral("2:Vase été")}},
        {"blank lines are no records", "a\n\n1\n\n2\n", ',', {"a", "2:1", "3:2"}},
    };
    for (const auto& c : cases) {
        QString error;
        // No delimiter is passed in: readCsv picks it from the data, and each case checks which
        // one it chose.
        const std::optional<CsvTable> t = readCsv(c.bytes, &error);
        ASSERT_TRUE(t) << c.name << ": " << error;
        EXPECT_EQ(t->delimiter, c.delimiter) << c.name;
        EXPECT_EQ(flatten(*t), c.expected) << c.name;
    }
}

TEST(CsvReader, RefusesBrokenFiles)
{
    // An unclosed quote, no bytes at all, and a quote inside an unquoted field must each fail with
    // a non-empty error text.
    for (const QByteArray& bytes : {QByteArray("a,b\n\"open,1\n"), QByteArray(), QByteArray("a\nx\"y\"z\n")}) {
        QString error;
        EXPECT_FALSE(readCsv(bytes, &error)) << bytes;
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace

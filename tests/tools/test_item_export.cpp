/*
 * Tests item export: the number format written to CSV, round trips through the catalogue's own
 * column set and through ColumnSet::Shopify and ColumnSet::WooCommerce, export of one category's
 * subtree, and a 20,000-item round trip. DemoRoundTrip opens the demo catalogue and wraps
 * exportItems. Most tests export, write the bytes to a file, empty the Items table, import the
 * file again and compare the rows with what was stored before.
 */
#include "ImportFixture.h"

#include "support/QtPrint.h"
#include "support/QtStream.h"
#include "tools/ItemExport.h"

namespace {

// Runs each test on the demo catalogue instead of an empty one.
struct DemoRoundTrip : public ImportTest
{
    DemoRoundTrip()
        : ImportTest(QStringLiteral("ct_demo.mdb"))
    { }

    // On failure, records a test failure with the export's error and returns empty bytes. A failed
    // export then shows up in the comparisons that follow rather than stopping the test.
    QByteArray exported(ColumnSet set, const QString& category = {})
    {
        QString error;
        const std::optional<QByteArray> csv = exportItems(db(), set, category, &error);
        EXPECT_TRUE(csv) << error;
        return csv.value_or(QByteArray());
    }
};

// Numbers are written as the shortest decimal that reads back to the same double, never in
// exponent form. 20 loses its fraction, 1e21 is written out in full and 1e-7 becomes 0.0000001.
// 0.1 + 0.2 keeps seventeen digits because 0.3 would read back as a different double.
TEST(ExportNumber, WritesTheShortestPlainDecimal)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{19.99, "19.99"}, {20, "20"}, {-0.5, "-0.5"}, {1e21, "1000000000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"}, {1e-7, "0.0000001"}};
    for (const auto& c : cases)
        EXPECT_EQ(exportNumber(c.value), QLatin1String(c.text));
}

TEST_F(DemoRoundTrip, OwnFormatGivesBackEveryByteOfTheItems)
{
    const QStringList before = itemRows();
    ASSERT_GT(before.size(), 5);
    // The own column set names every stored field, so its round trip can be compared whole.
    const QByteArray csv = exported(ColumnSet::Vendra);
    EXPECT_TRUE(csv.startsWith("item number,category,item name,item description,cost,markup,"));
    writeBytes(file(QStringLiteral("demo.csv")), csv);

    // Read back over the stored items, and into a catalogue without them.
    ImportOptions replace;
    replace.replace = true;
    // With replace set, each row replaces the stored item of the same number. The replaced count
    // therefore equals the number of items, and the rows end up unchanged.
    const ImportReport over = importItems(fixture.state, fixture.ui, file(QStringLiteral("demo.csv")), replace);
    ASSERT_TRUE(over.ok()) << over.text();
    EXPECT_EQ(over.replacedRows.size(), before.size());
    EXPECT_EQ(itemRows(), before);

    // Importing into an empty table must rebuild the same rows, and exporting them again must give
    // the same bytes as the first export.
    db().run(QStringLiteral("DELETE FROM Items"));
    const ImportReport fresh = importItems(fixture.state, fixture.ui, file(QStringLiteral("demo.csv")), {});
    ASSERT_TRUE(fresh.ok()) << fresh.text();
    EXPECT_EQ(itemRows(), before);
    EXPECT_EQ(exported(ColumnSet::Vendra), csv);
}

TEST_F(DemoRoundTrip, LineBreaksQuotesAndNullsSurvive)
{
    // Puts the hard cases into the first stored row. These are a description with CRLF and LF
    // breaks, doubled quotes and commas, an empty UDF3, a NULL sound file and the cost 0.1 + 0.2.
    db().run(QStringLiteral("UPDATE Items SET \"item description\" = ?, UDF3 = '', \"sound file\" = NULL, cost = ? "
                            "WHERE rowid = (SELECT min(rowid) FROM Items)"),
        {QStringLiteral("Line one\r\n\"Quoted\", and, commas\nline three\n"), 0.1 + 0.2});
    const QStringList before = itemRows();
    writeBytes(file(QStringLiteral("demo.csv")), exported(ColumnSet::Vendra));
    db().run(QStringLiteral("DELETE FROM Items"));
    ASSERT_TRUE(importItems(fixture.state, fixture.ui, file(QStringLiteral("demo.csv")), {}).ok());
    EXPECT_EQ(itemRows(), before);
}

TEST_F(DemoRoundTrip, ForeignFormatsKeepTheFieldsTheyHold)
{
    // Compared in stored order, so the import must add rows in file order.
    const QList<Record> before = rowsInStoredOrder(db(), QStringLiteral("Items"));
    const struct
    {
        ColumnSet set;
        QStringList fields;
    } cases[] = {
        {ColumnSet::Shopify,
            {QStringLiteral("item number"), QStringLiteral("item name"), QStringLiteral("item description"),
                QStringLiteral("category"), QStringLiteral("sale price"), QStringLiteral("retail"),
                QStringLiteral("weight"), QStringLiteral("supplier"), QStringLiteral("image")}},
        {ColumnSet::WooCommerce,
            {QStringLiteral("item number"), QStringLiteral("item name"), QStringLiteral("item description"),
                QStringLiteral("category"), QStringLiteral("retail"), QStringLiteral("weight"),
                QStringLiteral("image")}},
    };
    // Each case exports, empties the table and imports. It then checks that the format was
    // detected and that the listed fields match; fields the format does not carry are not
    // compared.
    for (const auto& c : cases) {
        const QString path = file(columnSetName(c.set) + QStringLiteral(".csv"));
        writeBytes(path, exported(c.set));
        db().run(QStringLiteral("DELETE FROM Items"));
        const ImportReport report = importItems(fixture.state, fixture.ui, path, {});
        ASSERT_TRUE(report.ok()) << report.text();
        EXPECT_EQ(report.columnSet, c.set);
        const QList<Record> after = rowsInStoredOrder(db(), QStringLiteral("Items"));
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            for (const QString& field : c.fields)
                EXPECT_EQ(after[i].value(field), before[i].value(field))
                    << columnSetName(c.set) << " " << before[i].text(QStringLiteral("item number")) << " " << field;
        // Puts the original items back from before, so the next case starts from the same data.
        db().run(QStringLiteral("DELETE FROM Items"));
        for (const Record& r : before) {
            QVariantMap values;
            for (const QString& f : itemFieldColumns())
                values.insert(f, r.value(f));
            addRow(db(), QStringLiteral("Items"), values);
        }
    }
}

TEST_F(DemoRoundTrip, ACategoryExportHoldsItsSubtreeOnly)
{
    // The first category whose parent is NONE, that is, a top-level one.
    const QString top
        = rowsWithKey(db(), QStringLiteral("Categories"), QStringLiteral("parent category"), QStringLiteral("NONE"))
              .value(0)
              .text(QStringLiteral("category name"));
    const QByteArray csv = exported(ColumnSet::WooCommerce, top);
    // At least two CRLF line ends: the header plus one or more item rows.
    EXPECT_GT(csv.count("\r\n"), 1);
    // Lines are split on LF, so each keeps its CR and the piece after the final break is empty.
    // Every other line must contain the top category's name.
    for (const QByteArray& line : csv.split('\n').mid(1)) {
        EXPECT_TRUE(line.isEmpty() || line.contains(top.toUtf8())) << line;
    }
    QString error;
    // Asking for a category that is not stored fails the export, with the name in the message.
    EXPECT_FALSE(exportItems(db(), ColumnSet::Vendra, QStringLiteral("No such"), &error));
    EXPECT_EQ(error, QStringLiteral("Category Does not Exist! (No such)"));
}

// A catalogue the size of a real shop's: 20,000 items over 50 categories with every kind of value.
TEST_F(ImportTest, TwentyThousandItemsRoundTripUnchanged)
{
    // All inserts run inside db().transaction, with one prepared statement executed per row.
    db().transaction([&] {
        for (int c = 0; c < 50; ++c)
            addCategory(QStringLiteral("Category %1").arg(c));
        QSqlQuery insert = db().prepare(QStringLiteral(
            "INSERT INTO Items (\"item number\", category, \"item name\", \"item description\", cost, markup, "
            "\"sale price\", retail, weight, \"ship class\", image, UDF1, \"last modified date\", pointer) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // Values vary with i to mix kinds: zero-padded numbers such as N00042, names with quotes
        // and commas, and descriptions with a line break and non-ASCII letters. Markup is absent
        // on every third item, the image on every fourth, and UDF1 is empty text on every fifth
        // and absent otherwise. Weights include values such as 3 % 11 * 0.1 = 0.30000000000000004.
        for (int i = 0; i < 20000; ++i)
            db().execPrepared(insert,
                {QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Category %1").arg(i % 50),
                    QStringLiteral("Item \"%1\", size %2").arg(i).arg(i % 7),
                    QStringLiteral("Line one of %1\nline two; \u00e9t\u00e9").arg(i), i * 0.01,
                    i % 3 ? QVariant(0.25) : QVariant(), i * 0.0125 + 0.01, i / 3.0, i % 11 * 0.1, 1 + i % 10,
                    i % 4 ? QStringLiteral("p%1.jpg").arg(i) : QString(), i % 5 ? QVariant() : QVariant(QString()),
                    QStringLiteral("2024-03-09"), i});
    });
    const QStringList before = itemRows();
    QString error;
    const std::optional<QByteArray> csv = exportItems(db(), ColumnSet::Vendra, {}, &error);
    ASSERT_TRUE(csv) << error;
    writeBytes(file(QStringLiteral("big.csv")), *csv);
    db().run(QStringLiteral("DELETE FROM Items"));
    const ImportReport report = importItems(fixture.state, fixture.ui, file(QStringLiteral("big.csv")), {});
    // Only the first 2000 characters of a failing report are printed.
    ASSERT_TRUE(report.ok()) << report.text().left(2000);
    // All 20,000 rows must be added, with none refused.
    EXPECT_EQ(report.addedRows.size(), 20000);
    EXPECT_EQ(itemRows(), before);
}

} // namespace

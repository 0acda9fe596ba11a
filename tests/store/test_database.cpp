/*
 * Tests of the catalogue store, each run on a fresh copy of template.mdb. They cover row counts,
 * column names with odd spacing, case-insensitive unique keys that raise DuplicateKeyError, bound
 * values holding quotes, index order and key lookup, errors for unknown columns, and the match
 * between catalogSchema and the template. They also cover transaction rollback, reuse of prepared
 * write statements, the parsing of comma-ended order field lists, clear errors on files that are
 * not catalogues, and that opening a missing file does not create it.
 */
#include "store/CatalogRows.h"
#include "store/CatalogSchema.h"
#include "store/Database.h"
#include "store/OrderFields.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class CatalogStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = home.file(QStringLiteral("ct_test.mdb"));
        ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), file));
        db = Database::open(file, {QStringLiteral("Categories")});
    }

    // Adds a category under the given parent and returns the new row id.
    qint64 addCategory(const QString& name, const QString& parent)
    {
        return addRow(*db, QStringLiteral("Categories"),
            {{QStringLiteral("category name"), name}, {QStringLiteral("parent category"), parent}});
    }

    TestHome home;
    std::unique_ptr<Database> db;
};

TEST_F(CatalogStore, TemplateHoldsOneProfileAndTenSlotsPerShippingClass)
{
    EXPECT_EQ(rowCount(*db, QStringLiteral("company profile")), 1);
    const QList<Record> shipping = rowsInStoredOrder(*db, QStringLiteral("shipping"));
    // Row i belongs to class i/10+1: rows 0 to 9 are class 1, row 37 is class 4, and row 99 is
    // class 10.
    ASSERT_EQ(shipping.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(shipping[i].integer(QStringLiteral("class")), i / 10 + 1) << "row " << i;
    EXPECT_EQ(rowsWithKey(*db, QStringLiteral("shipping"), QStringLiteral("class"), 7).size(), 10);
}

TEST_F(CatalogStore, ForegroundColorWithTwoBlanksIsItsOwnField)
{
    // "foreground  color" with two blanks is a separate column, and fromRecord must not mix it up
    // with the page and item colours.
    const qint64 id = addRow(*db, QStringLiteral("Categories"),
        {{QStringLiteral("category name"), QStringLiteral("A")},
            {QStringLiteral("foreground  color"), QStringLiteral("#111111")},
            {QStringLiteral("foreground page color"), QStringLiteral("#222222")},
            {QStringLiteral("foreground item color"), QStringLiteral("#333333")}});
    const Category c = Category::fromRecord(*rowById(*db, QStringLiteral("Categories"), id));
    EXPECT_EQ(c.foregroundColor, QStringLiteral("#111111"));
    EXPECT_EQ(c.foregroundPageColor, QStringLiteral("#222222"));
    EXPECT_EQ(c.foregroundItemColor, QStringLiteral("#333333"));
}

TEST_F(CatalogStore, UniqueIndexesRaiseTheDuplicateKeyErrorWithoutRegardToCase)
{
    addCategory(QStringLiteral("O'Brien's"), QStringLiteral("NONE"));
    // A name that differs only in case is a duplicate. The failed insert adds no row.
    EXPECT_THROW(addCategory(QStringLiteral("o'brien's"), QStringLiteral("NONE")), DuplicateKeyError);
    EXPECT_EQ(rowCount(*db, QStringLiteral("Categories")), 1);

    addRow(*db, QStringLiteral("Items"), {{QStringLiteral("item number"), QStringLiteral("A 1")}});
    const qint64 second = addRow(*db, QStringLiteral("Items"), {{QStringLiteral("item number"), QStringLiteral("B")}});
    // An update clashing with "A 1" fails the same way and leaves the row at B.
    EXPECT_THROW(
        saveRow(*db, QStringLiteral("Items"), second, {{QStringLiteral("item number"), QStringLiteral("a 1")}}),
        DuplicateKeyError);
    EXPECT_EQ(rowById(*db, QStringLiteral("Items"), second)->text(QStringLiteral("item number")), QStringLiteral("B"));

    // Other failures are not mistaken for duplicates.
    try {
        db->run(QStringLiteral("SELECT nosuchfield FROM Items"));
        FAIL() << "expected an error";
    } catch (const DuplicateKeyError&) {
        FAIL() << "not a duplicate";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
}

TEST_F(CatalogStore, ValuesWithQuotesAreBoundAndCompareWithoutCase)
{
    // Quotes, a semicolon and a comment marker must be stored as plain data, never run as SQL.
    const QString name = QStringLiteral("O'Brien's \"best\"; DROP TABLE fields; --");
    addRow(*db, QStringLiteral("fields"),
        {{QStringLiteral("field name"), name}, {QStringLiteral("option"), QStringLiteral("S")}});
    addRow(*db, QStringLiteral("fields"),
        {{QStringLiteral("field name"), name.toLower()}, {QStringLiteral("option"), QStringLiteral("M")}});
    addRow(*db, QStringLiteral("fields"),
        {{QStringLiteral("field name"), QStringLiteral("SIZE")}, {QStringLiteral("option"), QString()}});

    // The lower-case copy counts as the same key, so the lookup finds both rows. distinctValues
    // lists the name once, in its first spelling.
    EXPECT_EQ(rowsWithKey(*db, QStringLiteral("fields"), QStringLiteral("field name"), name).size(), 2);
    EXPECT_EQ(distinctValues(*db, QStringLiteral("fields"), QStringLiteral("field name")),
        (QStringList {name, QStringLiteral("SIZE")}));
    const auto first
        = firstRowWhere(*db, QStringLiteral("fields"), QStringLiteral("field name"), QStringLiteral("size"));
    ASSERT_TRUE(first.has_value());
    // A null option reads back as null through value() and as an empty string through text().
    EXPECT_TRUE(first->value(QStringLiteral("option")).isNull());
    EXPECT_EQ(first->text(QStringLiteral("option")), QString());
    // No matching row gives an empty optional.
    EXPECT_FALSE(firstRowWhere(*db, QStringLiteral("fields"), QStringLiteral("field name"), QStringLiteral("nothing")));
}

TEST_F(CatalogStore, IndexOrderAndSeek)
{
    for (const char* name : {"b", "A", "c", "a2"})
        addCategory(QString::fromLatin1(name), QStringLiteral("NONE"));
    addCategory(QStringLiteral("x1"), QStringLiteral("b"));
    addCategory(QStringLiteral("x0"), QStringLiteral("B"));

    const auto names = [](const QList<Record>& rows) {
        QStringList out;
        for (const Record& r : rows)
            out << r.text(QStringLiteral("category name"));
        return out;
    };
    // The order ignores case, so A comes before a2 and both come before b.
    EXPECT_EQ(names(rowsInIndexOrder(*db, QStringLiteral("Categories"), QStringLiteral("category name"))),
        (QStringList {"A", "a2", "b", "c", "x0", "x1"}));
    // Equal keys keep stored order; the key compares without regard to case.
    EXPECT_EQ(
        names(rowsWithKey(*db, QStringLiteral("Categories"), QStringLiteral("parent category"), QStringLiteral("b"))),
        (QStringList {"x1", "x0"}));
    // A key that matches nothing gives an empty list, not an error.
    EXPECT_TRUE(rowsWithKey(
        *db, QStringLiteral("Categories"), QStringLiteral("parent category"), QStringLiteral("none of these"))
                    .isEmpty());
    // item number is not a Categories column, so index order on it throws.
    EXPECT_THROW(rowsInIndexOrder(*db, QStringLiteral("Categories"), QStringLiteral("item number")), DatabaseError);
}

// A name that matches no column is an error, never the name read as a text.
TEST_F(CatalogStore, AColumnThatIsNotThereIsAnErrorNotAText)
{
    // A category is named nosuch, so a lookup that took the column name as a literal text would
    // find a match. Only a real error makes this test pass.
    addCategory(QStringLiteral("nosuch"), QStringLiteral("NONE"));
    EXPECT_THROW(firstRowWhere(*db, QStringLiteral("Categories"), QStringLiteral("nosuch"), QStringLiteral("nosuch")),
        DatabaseError);
    EXPECT_THROW(rowsInIndexOrder(*db, QStringLiteral("Categories"), QStringLiteral("nosuch")), DatabaseError);
    EXPECT_THROW(distinctValues(*db, QStringLiteral("Categories"), QStringLiteral("nosuch")), DatabaseError);
}

TEST_F(CatalogStore, TheShippedCataloguesHoldEveryTableAndColumnTheProgramUses)
{
    for (const char* file : {"template.mdb", "ct_demo.mdb"}) {
        const QString path = home.file(QLatin1String(file));
        // Both shipped files must open through openCatalogFile without throwing.
        EXPECT_NO_THROW(openCatalogFile(path)) << file;
    }
    // The list the program checks against is the template's schema, no more and no less.
    for (const CatalogTable& table : catalogSchema()) {
        // db is the template copy. Its columns for each table are sorted and lower-cased like the
        // known list, so only the set of names is compared.
        QStringList stored = db->columnsOf(table.name);
        QStringList known = table.columns;
        stored.sort(Qt::CaseInsensitive);
        known.sort(Qt::CaseInsensitive);
        EXPECT_EQ(known.join(u'|').toLower(), stored.join(u'|').toLower()) << table.name.toStdString();
    }
}

TEST_F(CatalogStore, TransactionRollsBackOnFailure)
{
    EXPECT_THROW(db->transaction([&] {
        addCategory(QStringLiteral("A"), QStringLiteral("NONE"));
        // The second insert duplicates the first apart from case. The throw must undo the first
        // insert as well.
        addCategory(QStringLiteral("a"), QStringLiteral("NONE"));
    }),
        DuplicateKeyError);
    EXPECT_EQ(rowCount(*db, QStringLiteral("Categories")), 0);
}

// Writes keep their statements prepared: each call still binds its own values and gives its own row id, a failed
// write leaves the next one working, and nothing stays in progress to stop a commit, a VACUUM or closing the file.
TEST_F(CatalogStore, KeptWriteStatementsBindEachCallAndLeaveNothingInProgress)
{
    db->transaction([&] {
        for (int n = 0; n < 3; ++n) {
            const qint64 id = addCategory(QStringLiteral("C%1").arg(n), QStringLiteral("NONE"));
            EXPECT_EQ(rowById(*db, QStringLiteral("Categories"), id)->text(QStringLiteral("category name")),
                QStringLiteral("C%1").arg(n));
        }
    });
    // c1 clashes with C1 apart from case. The insert after that must still work.
    EXPECT_THROW(addCategory(QStringLiteral("c1"), QStringLiteral("NONE")), DuplicateKeyError);
    const qint64 after = addCategory(QStringLiteral("D"), QStringLiteral("C0"));
    saveRow(*db, QStringLiteral("Categories"), after, {{QStringLiteral("parent category"), QStringLiteral("C2")}});
    EXPECT_EQ(rowById(*db, QStringLiteral("Categories"), after)->text(QStringLiteral("parent category")),
        QStringLiteral("C2"));
    // C0, C1, C2 and D remain, and the count survives a VACUUM, a close and a reopen.
    EXPECT_EQ(rowCount(*db, QStringLiteral("Categories")), 4);
    EXPECT_NO_THROW(db->run(QStringLiteral("VACUUM")));
    db->close();
    db = Database::open(home.file(QStringLiteral("ct_test.mdb")), {QStringLiteral("Categories")});
    EXPECT_EQ(rowCount(*db, QStringLiteral("Categories")), 4);
}

TEST(OrderFieldList, NamesEndAtEachComma)
{
    // Each name ends at a comma. Text after the last comma, like B in "A,B", is dropped, and an
    // empty string gives no names.
    EXPECT_EQ(orderFieldNames(QStringLiteral("SIZE,COLOR,")), (QStringList {"SIZE", "COLOR"}));
    EXPECT_EQ(orderFieldNames(QStringLiteral("SIZE,")), QStringList {"SIZE"});
    EXPECT_TRUE(orderFieldNames(QString()).isEmpty());
    EXPECT_EQ(orderFieldNames(QStringLiteral("A,B")), QStringList {"A"});
}

// name labels the test instance. bytes is written as the whole file.
struct BadFile
{
    const char* name;
    QByteArray bytes;
};

class NotADatabase : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(NotADatabase, OpeningGivesAClearError)
{
    // An Empty home is created by hand here before the bad file is written into it.
    TestHome home(TestHome::Empty);
    QDir().mkpath(home.path());
    const QString file = home.file(QStringLiteral("ct_bad.mdb"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().bytes);
    f.close();
    try {
        Database::open(file, {QStringLiteral("Categories"), QStringLiteral("Items")});
        FAIL() << "opened a file that is not a catalogue";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
}

// A fixed-seed linear congruential generator that keeps the top byte of each state. The 8192 bytes
// are the same on every run.
QByteArray randomBytes()
{
    QByteArray b;
    quint32 x = 12345;
    for (int i = 0; i < 8192; ++i) {
        x = x * 1103515245u + 12345u;
        b.append(char(x >> 24));
    }
    return b;
}

// The header case holds only the 16-byte SQLite file magic, including its NUL, and nothing after
// it.
INSTANTIATE_TEST_SUITE_P(Store, NotADatabase,
    ::testing::Values(BadFile {"empty", QByteArray()}, BadFile {"text", "Dear shop owner,\r\n"},
        BadFile {"random", randomBytes()}, BadFile {"header", QByteArray("SQLite format 3\0", 16)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Store, MissingFileIsNotCreated)
{
    TestHome home(TestHome::Empty);
    const QString file = home.file(QStringLiteral("nothing.mdb"));
    // Opening a file that does not exist must throw and must leave no new file behind.
    EXPECT_THROW(Database::open(file), DatabaseError);
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace

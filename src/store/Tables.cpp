/*
 * Builds and runs SQL for plain row reads and writes on any table, quoting every table and field
 * name through quoteIdentifier and binding every value. Each row read selects rowid first and
 * hands the query to readAll, which turns each row into a Record keyed by field name. Key and
 * field comparisons use COLLATE NOCASE, and ties are broken by rowid so the order of rows is
 * repeatable.
 */
#include "store/Tables.h"

#include <QSqlRecord>

namespace {

QList<Record> readAll(QSqlQuery& q)
{
    QList<Record> rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        Record row;
        // Column 0 is the rowid that selectFrom puts first; the loop starts at 1 so it is not also
        // stored as a field.
        row.rowid = q.value(0).toLongLong();
        for (int i = 1; i < rec.count(); ++i)
            row.set(rec.fieldName(i), q.value(i));
        rows << row;
    }
    throwIfReadFailed(q);
    return rows;
}

QString selectFrom(const QString& table)
{
    return QStringLiteral("SELECT rowid, * FROM ") + quoteIdentifier(table);
}

} // namespace

QList<Record> rowsInStoredOrder(Database& db, const QString& table)
{
    QSqlQuery q = db.run(selectFrom(table) + QStringLiteral(" ORDER BY rowid"));
    return readAll(q);
}

QList<Record> rowsInIndexOrder(Database& db, const QString& table, const QString& keyField)
{
    QSqlQuery q = db.run(selectFrom(table) + QStringLiteral(" ORDER BY ") + quoteIdentifier(keyField)
        + QStringLiteral(" COLLATE NOCASE, rowid"));
    return readAll(q);
}

QList<Record> rowsWithKey(Database& db, const QString& table, const QString& keyField, const QVariant& value)
{
    // COLLATE NOCASE on the comparison makes a value "large" match a stored "Large".
    QSqlQuery q = db.run(selectFrom(table) + QStringLiteral(" WHERE ") + quoteIdentifier(keyField)
            + QStringLiteral(" = ? COLLATE NOCASE ORDER BY rowid"),
        {value});
    return readAll(q);
}

std::optional<Record> firstRowWhere(Database& db, const QString& table, const QString& field, const QVariant& value)
{
    // ORDER BY rowid with LIMIT 1 yields the earliest matching row; when none matches, nullopt is
    // returned.
    QSqlQuery q = db.run(selectFrom(table) + QStringLiteral(" WHERE ") + quoteIdentifier(field)
            + QStringLiteral(" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
        {value});
    QList<Record> rows = readAll(q);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<Record> rowById(Database& db, const QString& table, qint64 rowid)
{
    QSqlQuery q = db.run(selectFrom(table) + QStringLiteral(" WHERE rowid = ?"), {rowid});
    QList<Record> rows = readAll(q);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QStringList distinctValues(Database& db, const QString& table, const QString& field)
{
    const QString f = quoteIdentifier(field);
    // Grouping with NOCASE merges spellings that differ only in case, and ordering by min(rowid)
    // lists groups by first appearance: rows SIZE, COLOR, size give SIZE and COLOR. SQLite takes
    // the bare column from the row holding min(rowid), so each group's first spelling is the one
    // returned.
    QSqlQuery q = db.run(QStringLiteral("SELECT ") + f + QStringLiteral(" FROM ") + quoteIdentifier(table)
        + QStringLiteral(" GROUP BY ") + f + QStringLiteral(" COLLATE NOCASE ORDER BY min(rowid)"));
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    throwIfReadFailed(q);
    return values;
}

qint64 rowCount(Database& db, const QString& table)
{
    QSqlQuery q = db.run(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table));
    // count(*) always yields one row; the 0 applies only when there is none.
    const qint64 count = q.next() ? q.value(0).toLongLong() : 0;
    throwIfReadFailed(q);
    return count;
}

qint64 addRow(Database& db, const QString& table, const QVariantMap& values)
{
    QStringList names;
    QStringList marks;
    QVariantList binds;
    // names, marks and binds are appended together in the map's key order, so the nth placeholder
    // receives the nth value.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    // An empty map inserts a row of default values, since an empty column list is not valid SQL.
    if (names.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
    return db.write(sql, binds);
}

void saveRow(Database& db, const QString& table, qint64 rowid, const QVariantMap& values)
{
    // With nothing to set no statement is run, since an UPDATE needs at least one SET term.
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        binds << it.value();
    }
    // The rowid goes last because its placeholder, in the WHERE clause, follows all the SET
    // placeholders.
    binds << rowid;
    db.write(QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") + sets.join(u',')
            + QStringLiteral(" WHERE rowid = ?"),
        binds);
}

void deleteRow(Database& db, const QString& table, qint64 rowid)
{
    db.run(QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE rowid = ?"), {rowid});
}

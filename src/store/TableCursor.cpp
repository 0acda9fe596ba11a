/*
 * Keeps, per table, a list of rowid and key pairs read by requery, and a position into it running
 * from -1 (bof) to the list's size (eof). Moves and seeks work only on that list. current, edit
 * and deleteCurrent reach the table by rowid, so changes made since the last requery show in row
 * contents but not in the order or the keys.
 */
#include "store/TableCursor.h"

#include "store/CatalogIndex.h"
#include "store/Tables.h"

TableCursor::TableCursor(Database& db, const QString& table) : m_db(db), m_table(table)
{
    requery();
}

void TableCursor::setIndex(const QString& indexName)
{
    m_keyField.clear();
    if (!indexName.isEmpty()) {
        const auto index = catalogIndex(indexName);
        if (!index || index->table.compare(m_table, Qt::CaseInsensitive) != 0)
            throw DatabaseError(QStringLiteral("Index '%1' is not an index of table '%2'.").arg(indexName, m_table));
        m_keyField = index->keyField;
    }
    requery();
}

void TableCursor::requery()
{
    m_rows.clear();
    // Without an index the key column is NULL, which reads back as empty text, and rows come in
    // rowid order; with one, keys sort ignoring case and ties fall back to rowid.
    const QString key = m_keyField.isEmpty() ? QStringLiteral("NULL") : quoteIdentifier(m_keyField);
    const QString order = m_keyField.isEmpty() ? QStringLiteral("rowid")
                                               : quoteIdentifier(m_keyField) + QStringLiteral(" COLLATE NOCASE, rowid");
    QSqlQuery q = m_db.run(QStringLiteral("SELECT rowid, ") + key + QStringLiteral(" FROM ") + quoteIdentifier(m_table)
                           + QStringLiteral(" ORDER BY ") + order);
    while (q.next())
        m_rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    throwIfReadFailed(q);
    // The position returns to the first row, or to eof when the table is empty.
    m_pos = 0;
}

void TableCursor::moveNext()
{
    // Stops at the list's size, as movePrevious stops at -1: with 3 rows, moveNext from 2 gives 3
    // (eof) and then stays at 3.
    if (m_pos < m_rows.size())
        ++m_pos;
}

void TableCursor::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

bool TableCursor::keyEquals(const QVariant& value) const
{
    return !eof() && !bof() && m_rows[m_pos].key.compare(value.toString(), Qt::CaseInsensitive) == 0;
}

bool TableCursor::seek(const QVariant& value)
{
    if (m_keyField.isEmpty())
        throw DatabaseError(QStringLiteral("A seek needs an index on table '%1'.").arg(m_table));
    // A linear scan from the top over the keys cached at the last requery; on a miss m_pos ends at
    // the size, leaving the cursor at eof.
    for (m_pos = 0; m_pos < m_rows.size(); ++m_pos) {
        if (keyEquals(value))
            return true;
    }
    return false;
}

Record TableCursor::current() const
{
    if (eof() || bof())
        throw DatabaseError(QStringLiteral("No current record."));
    // The row is read fresh by its rowid; a row deleted since the last requery throws rather than
    // yielding stale data.
    auto row = rowById(m_db, m_table, m_rows[m_pos].rowid);
    if (!row)
        throw DatabaseError(QStringLiteral("The current record has been deleted."));
    return *row;
}

void TableCursor::edit(const QVariantMap& values)
{
    saveRow(m_db, m_table, current().rowid, values);
}

qint64 TableCursor::add(const QVariantMap& values)
{
    // The new row joins the cursor's list only at the next requery.
    return addRow(m_db, m_table, values);
}

void TableCursor::deleteCurrent()
{
    deleteRow(m_db, m_table, current().rowid);
    // Removing the entry leaves m_pos on the row that followed, or at eof when the last row was
    // deleted.
    m_rows.removeAt(m_pos);
}

#pragma once

#include "store/Database.h"
#include "store/Record.h"

#include <QList>
#include <QVariant>
#include <optional>

// A cursor over one table in stored order or in the order of a named index: move, test the ends, seek by key
// and read forward while the key matches, edit/delete the current row. It keeps the row order it was opened
// (or last re-ordered) with; rows are read fresh from the table when asked for.
class TableCursor
{
public:
    TableCursor(Database& db, const QString& table);
    const QString& table() const { return m_table; }

    // Reorders by the named index (empty: stored order); the cursor then stands before the first row.
    void setIndex(const QString& indexName);
    void requery();

    qint64 count() const { return m_rows.size(); }
    bool eof() const { return m_pos >= m_rows.size(); }
    bool bof() const { return m_pos < 0; }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_rows.size() - 1; }
    void moveNext();
    void movePrevious();

    // Moves to the first row whose key equals value (index order); false, and eof, when there is none.
    bool seek(const QVariant& value);
    bool keyEquals(const QVariant& value) const;

    Record current() const;
    void edit(const QVariantMap& values);
    qint64 add(const QVariantMap& values);
    void deleteCurrent();

private:
    struct Entry
    {
        qint64 rowid;
        QString key;
    };
    Database& m_db;
    QString m_table;
    QString m_keyField;
    QList<Entry> m_rows;
    qint64 m_pos = 0;
};

#pragma once

#include "store/Database.h"

#include <QFile>
#include <QList>
#include <QString>

// Overwrites every page that holds the rows of table (its root, inner and leaf pages) with junk, leaving the list
// of tables readable: the file still opens as a catalogue, and the first read of the table fails. No connection
// to the file may be open. Returns how many pages were overwritten.
inline int damageTable(const QString& file, const QString& table)
{
    QList<int> pages;
    int pageSize = 0;
    {
        auto db = Database::open(file);
        QSqlQuery size = db->run(QStringLiteral("PRAGMA page_size"));
        size.next();
        pageSize = size.value(0).toInt();
        QSqlQuery q = db->run(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? ORDER BY pageno"), {table});
        while (q.next())
            pages << q.value(0).toInt();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return 0;
    for (int page : pages) {
        f.seek(qint64(page - 1) * pageSize);
        f.write(QByteArray(pageSize, '\xA5'));
    }
    return int(pages.size());
}

// Appends a line to the stored definition of table, after its closing ";": SQLite ignores it when it opens the
// file, the file passes the integrity check, and a dump prints the line on a line of its own.
inline bool plantShellLine(const QString& file, const QString& table, const QString& line)
{
    auto db = Database::open(file);
    db->run(QStringLiteral("PRAGMA writable_schema = ON"));
    db->run(QStringLiteral("UPDATE sqlite_master SET sql = sql || ';' || char(10) || ? WHERE name = ?"), {line, table});
    db->run(QStringLiteral("PRAGMA writable_schema = OFF"));
    db.reset();
    auto check = Database::open(file);
    QSqlQuery q = check->run(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table});
    return q.next() && q.value(0).toString().endsWith(line);
}

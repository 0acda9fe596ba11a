#pragma once

#include "store/DatabaseError.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <memory>

// One SQLite connection. Every statement takes user values as bound parameters; failures throw DatabaseError
// (DuplicateKeyError for a unique index).
class Database
{
public:
    // Opens an existing file. Throws when it is missing, is not a database, or lacks one of requiredTables.
    static std::unique_ptr<Database> open(const QString& path, const QStringList& requiredTables = {});
    // Creates a new database file from SQL text (statements separated by ";" at line ends).
    static std::unique_ptr<Database> create(const QString& path, const QString& schemaSql);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }

    QSqlQuery run(const QString& sql, const QVariantList& values = {});
    // A statement prepared once for many executions with different bound values (see execPrepared).
    QSqlQuery prepare(const QString& sql);
    void execPrepared(QSqlQuery& query, const QVariantList& values);
    // A statement that returns no rows (INSERT, UPDATE, DELETE), kept prepared for the next call with the same text;
    // gives the row id of the last insert.
    qint64 write(const QString& sql, const QVariantList& values);
    void runScript(const QString& sqlText);

    // Runs f inside one transaction; a throw rolls back and passes on.
    template <typename F> void transaction(F&& f)
    {
        begin();
        try {
            f();
        } catch (...) {
            rollback();
            throw;
        }
        commit();
    }

    bool hasTable(const QString& table);
    QStringList columnsOf(const QString& table);
    bool integrityOk();
    void close();

private:
    explicit Database(const QString& path);
    void begin();
    void commit();
    void rollback();

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    int m_depth = 0; // transactions begun and not yet ended
    QHash<QString, QSqlQuery> m_writes; // prepared by write(), by their SQL text
};

QString quoteIdentifier(const QString& name);

// Throws when reading the rows of q stopped at an error (a damaged page of the file) rather than after its last row.
void throwIfReadFailed(const QSqlQuery& q);

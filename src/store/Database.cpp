#include "store/Database.h"

#include "store/SqlScript.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

namespace {

QString connectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("vendra-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool isDuplicateKey(const QSqlError& error)
{
    // SQLITE_CONSTRAINT_UNIQUE (2067) with extended codes, else the plain constraint code and its text.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("2067") || code == QLatin1String("1555")
        || (code == QLatin1String("19") && error.databaseText().contains(QLatin1String("UNIQUE")));
}

[[noreturn]] void fail(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (isDuplicateKey(error))
        throw DuplicateKeyError(text);
    throw DatabaseError(text);
}

} // namespace

QString quoteIdentifier(const QString& name)
{
    // Not double quotes: SQLite reads a double-quoted name that matches no column as a text, so a missing column
    // would read as its own name instead of failing.
    if (!name.contains(QLatin1Char(']')))
        return QLatin1Char('[') + name + QLatin1Char(']');
    QString quoted = name;
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

void throwIfReadFailed(const QSqlQuery& q)
{
    if (q.lastError().isValid())
        fail(q.lastError());
}

Database::Database(const QString& path)
    : m_path(path)
    , m_connection(connectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (m_connection.isEmpty())
        return;
    m_writes.clear(); // a statement left prepared would keep the connection in use
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

std::unique_ptr<Database> Database::open(const QString& path, const QStringList& requiredTables)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));
    std::unique_ptr<Database> db(new Database(path));
    if (!db->m_db.open())
        fail(db->m_db.lastError());
    // SQLite opens anything lazily; the first read tells whether the file is a database at all.
    db->run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    for (const QString& table : requiredTables) {
        if (!db->hasTable(table))
            throw DatabaseError(
                QStringLiteral("'%1' is not a valid database file: it has no table '%2'.").arg(path, table));
    }
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& schemaSql)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("The file '%1' already exists.").arg(path));
    std::unique_ptr<Database> db(new Database(path));
    if (!db->m_db.open())
        fail(db->m_db.lastError());
    db->transaction([&] { db->runScript(schemaSql); });
    return db;
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(query.lastError());
    return query;
}

qint64 Database::write(const QString& sql, const QVariantList& values)
{
    // Preparing costs more than running a short write: an import saves thousands of rows with a few texts.
    constexpr qsizetype keptStatements = 64;
    auto found = m_writes.find(sql);
    if (found == m_writes.end()) {
        if (m_writes.size() >= keptStatements)
            m_writes.clear();
        found = m_writes.insert(sql, prepare(sql));
    }
    QSqlQuery& query = found.value();
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    const bool ok = query.exec();
    const QSqlError error = query.lastError();
    const qint64 id = ok ? query.lastInsertId().toLongLong() : 0;
    query.finish(); // reset at once, so that no statement stays in progress across a commit or a VACUUM
    if (!ok) {
        m_writes.erase(found);
        fail(error);
    }
    return id;
}

QSqlQuery Database::prepare(const QString& sql)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError());
    return query;
}

void Database::execPrepared(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        fail(query.lastError());
}

void Database::runScript(const QString& sqlText)
{
    for (const QString& statement : splitSqlStatements(sqlText))
        run(statement);
}

bool Database::hasTable(const QString& table)
{
    QSqlQuery q
        = run(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    return q.next();
}

QStringList Database::columnsOf(const QString& table)
{
    QStringList names;
    QSqlQuery q = run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Database::integrityOk()
{
    try {
        QSqlQuery q = run(QStringLiteral("PRAGMA integrity_check"));
        return q.next() && q.value(0).toString() == QLatin1String("ok");
    } catch (const DatabaseError&) {
        return false;
    }
}

// A transaction inside another (a category saved during an import) becomes a savepoint of the outer one.
void Database::begin()
{
    if (m_depth > 0)
        run(QStringLiteral("SAVEPOINT nested"));
    else if (!m_db.transaction())
        fail(m_db.lastError());
    ++m_depth;
}

void Database::commit()
{
    --m_depth;
    if (m_depth > 0)
        run(QStringLiteral("RELEASE nested"));
    else if (!m_db.commit())
        fail(m_db.lastError());
}

void Database::rollback()
{
    --m_depth;
    if (m_depth == 0) {
        m_db.rollback();
        return;
    }
    try {
        run(QStringLiteral("ROLLBACK TO nested"));
        run(QStringLiteral("RELEASE nested"));
    } catch (const DatabaseError&) { }
}

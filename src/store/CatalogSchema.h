#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Database;

// One table of the catalog file with every column the program reads or writes.
struct CatalogTable
{
    QString name;
    QStringList columns;
};

// The catalog file's tables and columns, as the template holds them.
const QList<CatalogTable>& catalogSchema();

// Columns of `company profile` that catalogues made before them lack: a catalog file without them is still valid,
// reads them as empty, and gains them the first time one of them is stored.
const QStringList& optionalCompanyProfileColumns();
// Adds those of the optional columns that the catalog file lacks.
void addOptionalColumns(Database& db);

// Why the database at path is not a catalog file the program can use (a missing table or column, named for the
// user), or empty when it is. Names compare without regard to case.
QString catalogSchemaProblem(Database& db, const QString& path);

// Opens a catalog file. Throws DatabaseError when it cannot be opened or lacks a table or column of the schema:
// SQLite would read a quoted name that matches no column as a text, so such a file is never taken.
std::unique_ptr<Database> openCatalogFile(const QString& path);

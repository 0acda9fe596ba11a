#pragma once

#include "store/Database.h"
#include "store/Record.h"

#include <QList>
#include <QVariantMap>
#include <optional>

// Table access in the forms the program asks of the engine. Table and field names come from the program,
// never from the user; every value is bound.

// Stored order is insertion (rowid) order.
QList<Record> rowsInStoredOrder(Database& db, const QString& table);
// Index order: by the key without regard to case, equal keys in stored order.
QList<Record> rowsInIndexOrder(Database& db, const QString& table, const QString& keyField);
// Seek: the rows whose key equals value (without regard to case), in index order.
QList<Record> rowsWithKey(Database& db, const QString& table, const QString& keyField, const QVariant& value);
std::optional<Record> firstRowWhere(Database& db, const QString& table, const QString& field, const QVariant& value);
std::optional<Record> rowById(Database& db, const QString& table, qint64 rowid);
// Distinct values of one field, compared without regard to case, in the order of their first row.
QStringList distinctValues(Database& db, const QString& table, const QString& field);
qint64 rowCount(Database& db, const QString& table);

// Writes; a unique index violation throws DuplicateKeyError and leaves the table unchanged.
qint64 addRow(Database& db, const QString& table, const QVariantMap& values);
void saveRow(Database& db, const QString& table, qint64 rowid, const QVariantMap& values);
void deleteRow(Database& db, const QString& table, qint64 rowid);

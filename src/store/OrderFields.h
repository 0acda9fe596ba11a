#pragma once

#include "store/Database.h"
#include "store/Record.h"

#include <QList>
#include <QStringList>

// The `fields` table: one row per option of an order field (`field name` "SIZE", `option` "Large").
inline const QString orderFieldsTable = QStringLiteral("fields");

// The names of a category's order-field list, in order: "SIZE,COLOR," gives SIZE and COLOR. A name ends at its
// comma, so text after the last comma names nothing.
QStringList orderFieldNames(const QString& list);

// The order fields' names: the distinct `field name`s, without regard to case, in the order of their first row.
QStringList orderFieldNamesInCatalog(Database& db);

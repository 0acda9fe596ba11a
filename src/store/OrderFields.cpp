/*
 * Splits a category's comma-ended field list into names and lists the catalog's distinct field
 * names.
 */
#include "store/OrderFields.h"

#include "store/Tables.h"

QStringList orderFieldNames(const QString& list)
{
    QStringList names;
    qsizetype start = 0;
    // Example: "SIZE,,COLOR" gives SIZE and an empty name; COLOR has no comma after it and is
    // dropped.
    for (qsizetype comma = list.indexOf(u','); comma >= 0; comma = list.indexOf(u',', start)) {
        names << list.mid(start, comma - start);
        start = comma + 1;
    }
    return names;
}

QStringList orderFieldNamesInCatalog(Database& db)
{
    return distinctValues(db, orderFieldsTable, QStringLiteral("field name"));
}

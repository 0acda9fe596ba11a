/*
 * Lists the scheme names of the configuration database in rowid order.
 */
#include "store/Schemes.h"

#include "store/Database.h"

QStringList schemeNamesInStoredOrder(Database& configDb)
{
    QStringList names;
    QSqlQuery q = configDb.run(QStringLiteral("SELECT [scheme name] FROM schemes ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    // q.next() also stops on an error, so the check comes after the loop.
    throwIfReadFailed(q);
    return names;
}

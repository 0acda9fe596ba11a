/*
 * Finds the smallest rowid in company profile and reads that row through rowById; gives nothing
 * when the table is empty.
 */
#include "store/CompanyProfileRow.h"

#include "store/Tables.h"

std::optional<Record> companyProfileRow(Database& db)
{
    QSqlQuery q = db.run(QStringLiteral("SELECT rowid FROM [company profile] ORDER BY rowid LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    return rowById(db, companyProfileTable, q.value(0).toLongLong());
}

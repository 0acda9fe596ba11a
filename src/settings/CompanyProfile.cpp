#include "settings/CompanyProfile.h"

#include "session/AppState.h"
#include "store/Tables.h"

namespace {

const QString profileTable = QStringLiteral("company profile");

Database& catalogOf(const AppState& state)
{
    if (!state.catalogDb)
        throw DatabaseError(QStringLiteral("No catalog is open."));
    return *state.catalogDb;
}

} // namespace

Record readCompanyProfile(const AppState& state)
{
    Database& db = catalogOf(state);
    QSqlQuery q = db.run(QStringLiteral("SELECT rowid FROM [company profile] ORDER BY rowid LIMIT 1"));
    if (!q.next())
        throw DatabaseError(QStringLiteral("This catalog has no company profile."));
    const std::optional<Record> row = rowById(db, profileTable, q.value(0).toLongLong());
    if (!row)
        throw DatabaseError(QStringLiteral("This catalog has no company profile."));
    return *row;
}

void saveCompanyProfile(const AppState& state, const QVariantMap& values)
{
    const Record row = readCompanyProfile(state);
    saveRow(*state.catalogDb, profileTable, row.rowid, values);
}

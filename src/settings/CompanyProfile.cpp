/*
 * Reads and writes the catalogue's company profile row and turns a missing catalogue or a missing
 * row into a DatabaseError. saveCompanyProfile reads the row first, both for its rowid and to
 * learn which columns exist.
 */
#include "settings/CompanyProfile.h"

#include "session/AppState.h"
#include "store/CatalogSchema.h"
#include "store/CompanyProfileRow.h"
#include "store/Tables.h"

namespace {

Database& catalogOf(const AppState& state)
{
    if (!state.catalogDb)
        throw DatabaseError(QStringLiteral("No catalog is open."));
    return *state.catalogDb;
}

} // namespace

Record readCompanyProfile(const AppState& state)
{
    const std::optional<Record> row = companyProfileRow(catalogOf(state));
    if (!row)
        throw DatabaseError(QStringLiteral("This catalog has no company profile."));
    return *row;
}

void saveCompanyProfile(const AppState& state, const QVariantMap& values)
{
    const Record row = readCompanyProfile(state);
    for (const QString& column : optionalCompanyProfileColumns()) {
        // If any optional column being saved is missing from the row, addOptionalColumns runs once
        // before the save and the loop stops.
        if (values.contains(column) && !row.has(column)) {
            addOptionalColumns(*state.catalogDb);
            break;
        }
    }
    saveRow(*state.catalogDb, companyProfileTable, row.rowid, values);
}

/*
 * Loads the generation context from the catalogue and the configuration database. It reads the
 * company profile values, the scheme that the profile names, and the order options. A step that
 * cannot read stops early, leaving the remaining values as they were passed in. Nothing here
 * touches the target members.
 */
#include "generator/LoadGenerationContext.h"

#include "generator/GenerationContext.h"
#include "session/AppState.h"
#include "session/Interaction.h"
#include "store/CompanyProfileRow.h"
#include "store/OrderFields.h"
#include "store/Tables.h"

namespace {

// A field missing from the row leaves the member as it was; a field that is present replaces it
// with its text.
void readIfPresent(const Record& row, const char* field, QString& member)
{
    const QString name = QLatin1String(field);
    if (row.has(name))
        member = row.text(name);
}

// Returns the scheme key (`catalog scheme`), empty when the row cannot be read.
QString loadCompanyMembers(AppState& state, GenerationContext& g)
{
    // The credit link is reset to the default before any read, so it is reset even when the row
    // cannot be read.
    g.creditLink = defaultCreditLink;
    std::optional<Record> profile;
    try {
        profile = companyProfileRow(*state.catalogDb);
    } catch (const DatabaseError&) {
        // A read failure returns an empty key without changing any other member.
        return {};
    }
    if (!profile)
        return {};
    const Record& r = *profile;
    readIfPresent(r, "company name", g.companyName);
    readIfPresent(r, "address1", g.address1);
    readIfPresent(r, "address2", g.address2);
    readIfPresent(r, "city", g.city);
    readIfPresent(r, "state", g.state);
    readIfPresent(r, "zip", g.zip);
    readIfPresent(r, "phone", g.phone);
    readIfPresent(r, "email account", g.emailAccount);
    readIfPresent(r, "return policy", g.returnPolicy);
    readIfPresent(r, "logo", g.logo);
    readIfPresent(r, "mall link", g.mallLink);
    readIfPresent(r, "start file", g.startFile);
    // The shared start file is updated only when the row has the field; otherwise it keeps its
    // earlier value.
    if (r.has(QStringLiteral("start file")))
        state.startFile = g.startFile;
    readIfPresent(r, "marquee", g.marquee);
    readIfPresent(r, "page image", g.pageImage);
    readIfPresent(r, "home page bkg color", g.homePageBkgColor);
    readIfPresent(r, "home page frg color", g.homePageFrgColor);
    readIfPresent(r, "home page link color", g.homePageLinkColor);
    readIfPresent(r, "home page vlink color", g.homePageVlinkColor);
    readIfPresent(r, "home index bkg color", g.homeIndexBkgColor);
    readIfPresent(r, "home index frg color", g.homeIndexFrgColor);
    readIfPresent(r, "home index link color", g.homeIndexLinkColor);
    readIfPresent(r, "home index vlink color", g.homeIndexVlinkColor);
    readIfPresent(r, "home sound file", g.homeSoundFile);
    readIfPresent(r, "carttype", g.cartType);
    // The key is read without checking that the field is present.
    return r.text(QStringLiteral("catalog scheme"));
}

std::optional<Record> findScheme(AppState& state, const QString& key)
{
    // Without a configuration database no scheme is found, and the caller reports that.
    if (!state.configDb)
        return std::nullopt;
    try {
        const QList<Record> rows
            = rowsWithKey(*state.configDb, QStringLiteral("schemes"), QStringLiteral("scheme name"), key);
        // Of several rows sharing the key, the first one returned is used.
        if (!rows.isEmpty())
            return rows.first();
    } catch (const DatabaseError&) { }
    return std::nullopt;
}

void loadOrderOptions(const AppState& state, QList<OrderOption>& options)
{
    QList<Record> rows;
    try {
        rows = rowsInStoredOrder(*state.catalogDb, orderFieldsTable);
    } catch (const DatabaseError&) {
        return;
    }
    // The list is cleared only after the read succeeds, so a failed read keeps the previous
    // options.
    options.clear();
    options.reserve(rows.size());
    for (const Record& r : rows)
        options.append({r.text(QStringLiteral("field name")), r.text(QStringLiteral("option"))});
}

} // namespace

GenerationContext loadGenerationContext(AppState& state, Interaction& ui, GenerationContext context)
{
    // Without a catalogue the context comes back unchanged, and no message is shown.
    if (!state.catalogDb)
        return context;
    const QString schemeKey = loadCompanyMembers(state, context);
    const std::optional<Record> scheme = findScheme(state, schemeKey);
    // When the scheme is not found, the company values just loaded are kept, but the scheme and
    // order options stay as passed in.
    if (!scheme) {
        ui.info(schemeNotFoundMessage);
        return context;
    }
    loadSchemeMembers(*scheme, context.scheme);
    loadOrderOptions(state, context.orderOptions);
    return context;
}

/*
 * Lists, checks and applies the schemes stored in config.mdb's schemes table. chooseScheme looks
 * up the picked name and rejects a missing scheme or one with an empty required value. It then
 * hands on to applyScheme unless the name matches the catalogue's scheme, ignoring case.
 * applyScheme loads the row into state.carriedScheme and, if the user agrees, copies the pictures
 * named by its style sheets and non-colour backgrounds into the local image folder. A database
 * error is shown and ends the call.
 */
#include "session/SchemeChoice.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "session/StyleImages.h"
#include "store/Schemes.h"
#include "store/Tables.h"

namespace {

const QString schemesTable = QStringLiteral("schemes");
const QString schemeNameField = QStringLiteral("scheme name");

// field names a column of the schemes table; message is the text shown when that column is empty.
struct RequiredValue
{
    const char* field;
    const char* message;
};

// Checked in this order; the first empty one names what is missing. The toolbar's style sheet and colours and the
// thumbnail sizes may be empty.
const RequiredValue requiredValues[] = {
    {"framing style sheet 1", "No Scheme Frame Style Sheet!"},
    {"framing style sheet 2", "No Scheme Frame Style Sheet!"},
    {"coinfo style sheet", "No Scheme Company Info Style Sheet!"},
    {"home style sheet", "No Scheme Home Page Style Sheet!"},
    {"category style sheet", "No Scheme Category Page Style Sheet!"},
    {"item style sheet", "No Scheme Item Page Style Sheet!"},
    {"cat index bkg color", "No Scheme MENUTREE/BACKGROUND color!"},
    {"cat index frg color", "No Scheme MENUTREE/TEXT color!"},
    {"cat index link color", "No Scheme MENUTREE/LINK color!"},
    {"cat index vlink color", "No Scheme MENUTREE/VLINK color!"},
    {"cat page bkg color", "No Scheme CATEGORY PAGE/BACKGROUND color!"},
    {"cat page frg color", "No Scheme CATEGORY PAGE/TEXT color!"},
    {"cat page link color", "No Scheme CATEGORY PAGE/LINK color!"},
    {"cat page vlink color", "No Scheme CATEGORY PAGE/VLINK color!"},
    {"item bkg color", "No Scheme ITEM/BACKGROUND color!"},
    {"item frg color", "No Scheme ITEM/TEXT color!"},
    {"item link color", "No Scheme ITEM/LINK color!"},
    {"item vlink color", "No Scheme ITEM/VLINK color!"},
};

void copyStyleSheetImages(const AppState& state, Interaction& ui, const QString& styleSheet)
{
    StyleImageList images;
    images.collectStyleSheetImages(styleSheet, ui);
    // Copying runs only when the style sheet named at least one picture.
    if (!images.isEmpty())
        images.copyStyleImages(state.programDir, state.paths.localImagePath, ui);
}

// A background holds either a stored colour ("#...") or the name of a picture kept with the style images.
void copyBackgroundImage(const AppState& state, Interaction& ui, const QString& background)
{
    // Empty values and "#..." colours are skipped. For example, "#FFFFFF" copies nothing, while
    // "paper.gif" is copied.
    if (background.isEmpty() || background.startsWith(QLatin1Char('#')))
        return;
    StyleImageList images;
    images.setOnly(background);
    images.copyStyleImages(state.programDir, state.paths.localImagePath, ui);
}

} // namespace

QStringList fillSchemeList(AppState& state)
{
    // Without a config database the list is empty, the same as after a read error.
    if (!state.configDb)
        return {};
    try {
        return schemeNamesInStoredOrder(*state.configDb);
    } catch (const DatabaseError&) {
        return {};
    }
}

void chooseScheme(AppState& state, Interaction& ui, const QString& name)
{
    std::optional<Record> scheme;
    if (state.configDb) {
        try {
            scheme = firstRowWhere(*state.configDb, schemesTable, schemeNameField, name);
        } catch (const DatabaseError& error) {
            ui.info(error.text());
            return;
        }
    }
    // Also reached when there is no config database, since scheme then stays empty.
    if (!scheme) {
        ui.plain(QStringLiteral("Scheme Does not Exist!"));
        return;
    }
    // The order of requiredValues decides which message is shown when several values are empty;
    // only one message is shown per pick.
    for (const RequiredValue& required : requiredValues) {
        if (scheme->text(QLatin1String(required.field)).isEmpty()) {
            ui.info(QLatin1String(required.message));
            return;
        }
    }
    // The same name, ignoring case, passes the checks but applies nothing, so carriedScheme is
    // left as it was.
    if (name.compare(state.catalogSchemeName, Qt::CaseInsensitive) == 0)
        return;
    applyScheme(state, ui, name);
}

void applyScheme(AppState& state, Interaction& ui, const QString& name)
{
    QList<Record> rows;
    if (state.configDb) {
        try {
            // applyScheme does its own lookup, so it can run without chooseScheme's checks; only
            // the first matching row is used.
            rows = rowsWithKey(*state.configDb, schemesTable, schemeNameField, name);
        } catch (const DatabaseError& error) {
            ui.info(error.text());
            return;
        }
    }
    if (rows.isEmpty()) {
        ui.info(QStringLiteral("Scheme not Found!"));
        return;
    }
    SchemeMembers& scheme = state.carriedScheme;
    // The members are loaded before the question, so answering No keeps the scheme applied and
    // only skips copying pictures.
    loadSchemeMembers(rows.first(), scheme);

    if (!ui.ask(QStringLiteral("Would you like to copy all Style Sheet Images into the Catalog ? ")))
        return;

    for (const QString* styleSheet : {&scheme.toolbarStyleSheet, &scheme.framingStyleSheet1, &scheme.framingStyleSheet2,
             &scheme.itemStyleSheet, &scheme.homeStyleSheet, &scheme.categoryStyleSheet, &scheme.coinfoStyleSheet})
        copyStyleSheetImages(state, ui, *styleSheet);
    for (const QString* background :
        {&scheme.toolbarBkgColor, &scheme.itemBkgColor, &scheme.catPageBkgColor, &scheme.catIndexBkgColor})
        copyBackgroundImage(state, ui, *background);
    // Shown once both loops have run, whatever they copied.
    ui.info(QStringLiteral("All images copied!"));
}

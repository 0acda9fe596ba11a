/*
 * Reads and stores the catalogue's auto-refresh setting in the company profile row. Opening gives
 * the check box its state, and UPDATE writes it and copies the stored value into
 * AppState::autoRefresh.
 */
#include "settings/PreferencesSettings.h"

#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "settings/CompanyProfile.h"
#include "settings/SettingsMessages.h"
#include "store/DatabaseError.h"

namespace {
const QString autoRefreshField = QStringLiteral("auto refresh");
}

std::optional<bool> PreferencesSettings::open(AppState& state, Interaction& ui)
{
    if (state.catalogFileName.isEmpty() || !state.catalogDb) {
        ui.info(NoCatalog::selectOrCreate);
        return std::nullopt;
    }
    try {
        // Only a stored 1 counts as checked. A row that cannot be read still opens the dialog,
        // with the box unchecked.
        return readCompanyProfile(state).integer(autoRefreshField) == 1;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool PreferencesSettings::update(AppState& state, Interaction& ui, bool refreshTree)
{
    try {
        saveCompanyProfile(state, {{autoRefreshField, refreshTree ? 1 : 0}});
        // The value read back, not the one sent, becomes state.autoRefresh, so it follows the row.
        state.autoRefresh = readCompanyProfile(state).integer(autoRefreshField);
    } catch (const DatabaseError& error) {
        ui.info(changesNotSavedMessage(error.text()));
        return false;
    }
    ui.info(changesSavedMessage);
    return true;
}

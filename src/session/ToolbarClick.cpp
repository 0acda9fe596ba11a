/*
 * Decides whether a toolbar command or the "Catalog Actions" menu may go ahead, using only the
 * catalogue's file name and its ready flag.
 */
#include "session/ToolbarClick.h"

#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"

bool toolbarClick(AppState& state, Interaction& ui, const QString& key)
{
    const bool opensCatalog = key == QLatin1String("new") || key == QLatin1String("open");
    // No catalogue at all is not blocked here; only a named catalogue whose paths are not ready
    // sends the user to the Paths page.
    if (!opensCatalog && !state.catalogFileName.isEmpty() && !state.catalogReady) {
        state.showSettingsPage(PathsPage);
        ui.info(invalidPathsMessage);
        return false;
    }
    state.showSettingsPage(ItemsCatsPage);
    return true;
}

bool catalogActionsMenuAvailable(const AppState& state)
{
    return !state.catalogFileName.isEmpty();
}

bool catalogActionsMenuOpened(const AppState& state, Interaction& ui)
{
    if (catalogActionsMenuAvailable(state))
        return true;
    ui.info(NoCatalog::selectFirst);
    return false;
}

/*
 * Gates catalogue commands: catalogGuard tells no catalogue apart from a catalogue whose paths
 * failed, and catalogCommandGuard adds the whole-catalogue message and, without a catalogue,
 * resets the tabs and the pointer.
 */
#include "session/CatalogGuard.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"

bool catalogGuard(const AppState& state, Interaction& ui, const QString& noCatalogMessage)
{
    // Checked first, so an open catalogue with invalid paths sends the user to the Paths page
    // instead of giving the no-catalogue message.
    if (!state.catalogFileName.isEmpty() && !state.catalogReady) {
        state.showSettingsPage(PathsPage);
        ui.info(invalidPathsMessage);
        return false;
    }
    if (state.catalogFileName.isEmpty()) {
        ui.info(noCatalogMessage);
        return false;
    }
    return true;
}

bool catalogCommandGuard(const AppState& state, Interaction& ui)
{
    if (catalogGuard(state, ui, NoCatalog::selectOrCreate))
        return true;
    if (state.catalogFileName.isEmpty()) {
        state.showSettingsPage(ItemsCatsPage);
        ui.busy(false);
    }
    return false;
}

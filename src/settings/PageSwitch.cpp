/*
 * Handles a choice in the settings page list: it ignores pages out of range and keeps the busy
 * indicator on only while it decides whether to show the page or redirect.
 */
#include "settings/PageSwitch.h"

#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"

void PageSwitch::pageChosen(AppState& state, Interaction& ui, int page)
{
    if (page < 0 || page >= pageCount)
        return;
    const int previous = m_current;
    // m_current is set before any check, so it holds the last page chosen, which is not always the
    // page shown.
    m_current = page;

    ui.pumpEvents();
    ui.busy(true);
    // With no catalogue, every page except Items/Cats redirects there, and this check comes even
    // before the same-page test.
    if (page != ItemsCatsPage && state.catalogFileName.isEmpty()) {
        ui.info(NoCatalog::selectOrCreate);
        state.showSettingsPage(ItemsCatsPage);
        ui.busy(false);
        return;
    }
    if (page == previous) {
        ui.busy(false);
        return;
    }
    if (page != PathsPage && !state.catalogReady && !state.catalogFileName.isEmpty()) {
        ui.busy(false);
        state.showSettingsPage(PathsPage);
        ui.info(invalidPathsMessage);
        return;
    }
    ui.pumpEvents();
    Q_EMIT state.events.settingsPageShown(page);
    ui.busy(false);
}

#include "settings/PageSwitch.h"

#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"
#include "store/DatabaseError.h"

void PageSwitch::setLoader(int page, Loader loader)
{
    if (page >= 0 && page < pageCount)
        m_loaders[page] = std::move(loader);
}

void PageSwitch::pageChosen(AppState& state, Interaction& ui, int page)
{
    if (page < 0 || page >= pageCount)
        return;
    const int previous = m_current;
    m_current = page;

    ui.pumpEvents();
    ui.busy(true);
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
    try {
        if (m_loaders[page])
            m_loaders[page](ui);
    } catch (const DatabaseError&) {
        // A page that cannot be read shows what it could; the boxes concerned stay empty.
    }
    ui.busy(false);
}

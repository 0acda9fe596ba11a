#include "images/ThumbnailCommand.h"

#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"

void createThumbNails(AppState& state, Interaction& ui, const std::function<void()>& showItemsCatsPage,
    const std::function<void()>& showDialog)
{
    if (!catalogGuard(state, ui, NoCatalog::selectOrCreate)) {
        if (state.catalogFileName.isEmpty()) {
            if (showItemsCatsPage)
                showItemsCatsPage();
            ui.busy(false);
        }
        return;
    }
    if (showDialog)
        showDialog();
}

/*
 * Runs Create Thumb Nails: the catalogue guard must pass first, and an empty showDialog does
 * nothing.
 */
#include "images/ThumbnailCommand.h"

#include "session/CatalogGuard.h"

void createThumbNails(AppState& state, Interaction& ui, const std::function<void()>& showDialog)
{
    if (!catalogCommandGuard(state, ui))
        return;
    if (showDialog)
        showDialog();
}

/*
 * `vendra thumbs`: opens the catalogue the same way generate does, then makes the thumbnails. It
 * returns the open's status when that fails, otherwise 0 once the run returns.
 */
#include "app/ThumbsCommand.h"

#include "app/CliInteraction.h"
#include "app/CommandLine.h"
#include "app/GenerateCommand.h"
#include "images/ThumbnailRun.h"

int runThumbsCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (const int refused = openCommandCatalog(cl.catalog, state, ui))
        return refused;
    ThumbnailRun().run(state, ui);
    return 0;
}

#include "app/commands/ThumbsCommand.h"

#include "app/commands/CommandRequest.h"
#include "generator/ReloadedScheme.h"
#include "images/ThumbnailRun.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"

int runThumbsCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (const int refused = openCommandCatalog(cl.catalog, state, ui))
        return refused;
    // A thumbnail that could not be written (a full disk, a read-only file) makes the run a failure.
    ThumbnailRun run;
    return run.run(state, ui, reloadedScheme(state, ui)).failed > 0 ? 1 : 0;
}

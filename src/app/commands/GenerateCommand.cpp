#include "app/commands/GenerateCommand.h"

#include "app/commands/CommandRequest.h"
#include "generator/GenerationRun.h"
#include "images/ThumbnailRun.h"
#include "session/AppState.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"

int runGenerateCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (const int refused = openCommandCatalog(cl.catalog, state, ui))
        return refused;
    GenerationChoices choices;
    choices.target = cl.targetWww ? GenerationTarget::Www : GenerationTarget::Local;
    choices.createItems = cl.createItems;
    choices.createCategories = cl.createCategories;
    choices.createThumbs = cl.createThumbs;
    ui.answers.insert(includeItemsQuestion, cl.itemsWithoutImages);
    GenerationHooks hooks;
    hooks.createThumbnails = [&state, &ui] { ThumbnailRun().run(state, ui); };
    return generateCatalog(state, ui, choices, hooks) == GenerationOutcome::Created ? 0 : 1;
}

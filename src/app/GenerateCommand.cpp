#include "app/GenerateCommand.h"

#include "app/AppState.h"
#include "app/CliInteraction.h"
#include "app/CommandCatalog.h"
#include "app/CommandLine.h"
#include "generator/GenerationRun.h"

int runGenerateCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    const CommandCatalog opened = openCommandCatalog(cl.catalog, state, ui);
    if (opened == CommandCatalog::NotOpened)
        return 2;
    if (opened != CommandCatalog::Ready)
        return 1;
    state.generationRunning = true;
    GenerationChoices choices;
    choices.target = cl.targetWww ? GenerationTarget::Www : GenerationTarget::Local;
    choices.createItems = cl.createItems;
    choices.createCategories = cl.createCategories;
    choices.createThumbs = cl.createThumbs;
    ui.answers.insert(includeItemsQuestion, cl.itemsWithoutImages);
    chooseGenerationTarget(state, ui, choices, {});
    const GenerationOutcome outcome = runGeneration(state, ui, choices, {});
    state.generationRunning = false;
    return outcome == GenerationOutcome::Created ? 0 : 1;
}

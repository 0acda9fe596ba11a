#include "app/GenerateCommand.h"

#include "app/AppState.h"
#include "app/CatalogGuard.h"
#include "app/CliInteraction.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "generator/GenerationRun.h"
#include "store/CatalogFiles.h"

#include <QDir>
#include <QFileInfo>

int runGenerateCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (!startUp(state, ui, {}))
        return 1;

    const QString chosen = QFileInfo(cl.catalog).isAbsolute() ? cl.catalog : state.programDir + cl.catalog;
    ui.fileAnswers.enqueue(QDir::cleanPath(chosen));
    openCatalog(state, ui, {});
    if (!state.catalogDb || state.catalogFileName != QDir::cleanPath(chosen))
        return 2;

    if (!catalogGuard(state, ui, NoCatalog::selectOrCreate))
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

/*
 * Runs catalogue commands without a window. openCommandCatalog starts the program as the window
 * would, answers the open-file question in advance with the catalogue's path, and checks that this
 * catalogue is the one in use. runGenerateCommand then copies the command-line choices into a
 * generation run, answering its one question ahead of time too. Both return exit statuses: 0 for
 * success, 1 for a refusal, and 2 when the catalogue cannot be opened.
 */
#include "app/GenerateCommand.h"

#include "app/AppState.h"
#include "app/CatalogGuard.h"
#include "app/CliInteraction.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "generator/GenerationRun.h"
#include "images/ThumbnailRun.h"
#include "store/CatalogFiles.h"

#include <QDir>
#include <QFileInfo>

int openCommandCatalog(const QString& catalog, AppState& state, CliInteraction& ui)
{
    if (!startUp(state, ui, {}))
        return 1;

    // A relative name is taken inside the program directory, which resolveProgramDir always ends
    // with a separator.
    const QString chosen = QFileInfo(catalog).isAbsolute() ? catalog : state.programDir + catalog;
    // openCatalog asks for its file through ui; queueing the cleaned path answers that question
    // before it is asked.
    ui.fileAnswers.enqueue(QDir::cleanPath(chosen));
    openCatalog(state, ui, {});
    // Status 2 both when opening failed and when some other catalogue ended up in use.
    if (!state.catalogDb || state.catalogFileName != QDir::cleanPath(chosen))
        return 2;

    if (!catalogGuard(state, ui, NoCatalog::selectOrCreate))
        return 1;
    return 0;
}

int runGenerateCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (const int refused = openCommandCatalog(cl.catalog, state, ui))
        return refused;
    state.generationRunning = true;
    GenerationChoices choices;
    choices.target = cl.targetWww ? GenerationTarget::Www : GenerationTarget::Local;
    choices.createItems = cl.createItems;
    choices.createCategories = cl.createCategories;
    choices.createThumbs = cl.createThumbs;
    // Answered in advance so that the run never waits on a prompt.
    ui.answers.insert(includeItemsQuestion, cl.itemsWithoutImages);
    GenerationHooks hooks;
    // The hook captures state and ui by reference, so it is only valid while this call runs.
    hooks.createThumbnails = [&state, &ui] { ThumbnailRun().run(state, ui); };
    chooseGenerationTarget(state, ui, choices, hooks);
    const GenerationOutcome outcome = runGeneration(state, ui, choices, {});
    state.generationRunning = false;
    // Only Created counts as success; any other outcome gives 1.
    return outcome == GenerationOutcome::Created ? 0 : 1;
}

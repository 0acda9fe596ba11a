/*
 * Runs one generation without a window: it opens the catalogue, maps the command-line flags onto
 * generation choices and returns 0 only when a site was created, else the opener's refusal code or
 * 1.
 */
#include "app/commands/GenerateCommand.h"

#include "app/commands/CommandRequest.h"
#include "generator/GenerationRun.h"
#include "generator/ReloadedScheme.h"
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
    // The flag is stored as the answer before the run starts, so the include-items question is
    // answered without a prompt.
    ui.answers.insert(includeItemsQuestion, cl.itemsWithoutImages);
    GenerationRun run(state, ui);
    // When the run asks for thumbnails, they are made in place by a thumbnail run on the reloaded
    // scheme, with the same state and answers.
    QObject::connect(&run, &GenerationRun::thumbnailsWanted, [&state, &ui] {
        ThumbnailRun thumbnails;
        thumbnails.run(state, ui, reloadedScheme(state, ui));
    });
    return run.generate(choices) == GenerationOutcome::Created ? 0 : 1;
}

/*
 * Refreshes the carried context, then runs the thumbnails at the scheme's thumbWidth by
 * thumbHeight.
 */
#include "generator/SchemeThumbnails.h"

#include "generator/GenerationCarryOver.h"

ThumbnailRunSummary runSchemeThumbnails(ThumbnailRun& run, AppState& state, Interaction& ui)
{
    const SchemeMembers& scheme = refreshCarriedContext(state, ui).scheme;
    return run.run(state, ui, {scheme.thumbWidth, scheme.thumbHeight});
}

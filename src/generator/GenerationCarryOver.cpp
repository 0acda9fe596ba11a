/*
 * Creates the shared carry-over the first time it is asked for. It also refreshes the carried
 * context from the catalogue, passing the program's carried scheme in and copying the loaded
 * scheme back out.
 */
#include "generator/GenerationCarryOver.h"

#include "generator/LoadGenerationContext.h"
#include "session/AppState.h"

GenerationCarryOver& generationCarryOver(AppState& state)
{
    if (!state.lastGeneration)
        state.lastGeneration = std::make_shared<GenerationCarryOver>();
    return *state.lastGeneration;
}

GenerationContext& refreshCarriedContext(AppState& state, Interaction& ui)
{
    GenerationContext& context = generationCarryOver(state).context;
    context.scheme = state.carriedScheme;
    context = loadGenerationContext(state, ui, context);
    state.carriedScheme = context.scheme;
    return context;
}

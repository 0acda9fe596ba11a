#pragma once

#include "generator/GenerationContext.h"
#include "generator/PageMap.h"

struct AppState;
class Interaction;

// What a generation run leaves for the program after it, and all that is kept between runs: the context as last
// loaded and targeted, and the page map of the last run. A load leaves what it cannot read as it was, and a local
// run keeps the cart and script paths of a WWW run before it, so the next run starts from here; the page preview
// loads into it and links the home page to the page map's names. Its scheme is the shared state's carriedScheme,
// which "Catalog Scheme" sets without a run: a run and a refresh start from it and leave theirs there.
struct GenerationCarryOver
{
    GenerationContext context;
    PageMap pageMap;
};

// This program's carry-over, empty until the first run or load.
GenerationCarryOver& generationCarryOver(AppState& state);

// Reloads the carried context from the catalogue (loadGenerationContext) and keeps the result.
GenerationContext& refreshCarriedContext(AppState& state, Interaction& ui);

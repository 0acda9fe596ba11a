#pragma once

#include "images/ThumbnailRun.h"

struct AppState;
class Interaction;

// The thumbnail run with the thumbnail size of the catalogue's scheme, read as a generation reads it: the carried
// context is reloaded first ("Scheme not Found!" when the scheme is missing, and the last size stays).
ThumbnailRunSummary runSchemeThumbnails(ThumbnailRun& run, AppState& state, Interaction& ui);

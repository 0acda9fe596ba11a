#pragma once

#include "store/SchemeMembers.h"

struct AppState;
class Interaction;

// The catalogue's scheme read as a generation reads it, for runs that need its values outside a generation (the
// thumbnail size): the carried context is reloaded first ("Scheme not Found!" when the scheme is missing, and the
// last values stay).
const SchemeMembers& reloadedScheme(AppState& state, Interaction& ui);

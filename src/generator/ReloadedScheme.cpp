/*
 * Returns, by reference, the scheme member of the refreshed carried context.
 */
#include "generator/ReloadedScheme.h"

#include "generator/GenerationCarryOver.h"

const SchemeMembers& reloadedScheme(AppState& state, Interaction& ui)
{
    return refreshCarriedContext(state, ui).scheme;
}

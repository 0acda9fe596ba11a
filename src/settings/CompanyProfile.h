#pragma once

#include "store/Record.h"

#include <QVariantMap>

struct AppState;

// The single `company profile` row of the catalogue in use. Both throw DatabaseError, with a text for the user,
// when there is no catalogue, no such row, or the engine fails; the program never adds the row itself.
Record readCompanyProfile(const AppState& state);
void saveCompanyProfile(const AppState& state, const QVariantMap& values);

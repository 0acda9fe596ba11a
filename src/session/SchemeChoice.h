#pragma once

#include <QString>
#include <QStringList>

struct AppState;
class Interaction;

// The entries of the "Catalog Scheme:" list: every scheme name in stored order (none when config.mdb cannot be
// read).
QStringList fillSchemeList(AppState& state);

// The user picked name in the scheme list: checks that the scheme exists and holds every value a site needs, and
// applies it unless the catalogue already names it.
void chooseScheme(AppState& state, Interaction& ui, const QString& name);

// Loads the scheme's colours, style sheets and thumbnail sizes into the generation context and offers to copy
// the pictures its style sheets and backgrounds name into the catalogue's local image folder.
void applyScheme(AppState& state, Interaction& ui, const QString& name);

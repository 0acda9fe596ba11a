#pragma once

#include <QString>

struct AppState;
class Interaction;

// Target of the credit line that closes the home index page and the category list pages.
inline const QString defaultCreditLink = QStringLiteral("http://www.example.com/vendra");

inline const QString schemeNotFoundMessage = QStringLiteral("Scheme not Found!");

struct GenerationContext;

// `context` refreshed from `company profile`, the catalogue's scheme in config.mdb and the `fields` table;
// state.startFile follows the profile's `start file`. A field that is missing or unreadable leaves its member as
// it was given. When the scheme is not found the user is told and the scheme members and order options keep the
// values given. The target members (linkPrefix, imagePrefix, htmlDir, ...) are returned as given.
GenerationContext loadGenerationContext(AppState& state, Interaction& ui, GenerationContext context);

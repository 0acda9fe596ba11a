#pragma once

#include <QString>

struct AppState;
class Interaction;

// Target of the credit line that closes the home index page and the category list pages.
inline const QString defaultCreditLink = QStringLiteral("http://www.example.com/vendra");

inline const QString schemeNotFoundMessage = QStringLiteral("Scheme not Found!");

// Refreshes state.generation (and state.startFile) from `company profile`, the catalogue's scheme in
// config.mdb and the `fields` table. A field that is missing or unreadable leaves its member as it was. When the
// scheme is not found the user is told and the scheme members and order options keep their last values. The
// target members (linkPrefix, imagePrefix, htmlDir, ...) are never touched.
void loadGenerationContext(AppState& state, Interaction& ui);

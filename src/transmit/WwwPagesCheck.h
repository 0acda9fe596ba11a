#pragma once

#include <QString>

struct AppState;
struct TransmissionChoices;

inline const QString noWwwPagesMessage
    = QStringLiteral("No pages for the WWW have been generated yet: Generate Catalog, Create Pages for the WWW.");
inline const QString oldWwwPagesMessage = QStringLiteral(
    "The pages for the WWW are older than the catalog's last change: Generate Catalog, Create Pages for the WWW.");
inline const QString goOnQuestion = QStringLiteral("Send all the same?");

// Before a run logs on: what is wrong with the pages for the WWW that the ticked page groups would send (none
// generated, or older than the catalog file's last change), for the user, or empty when nothing is.
QString wwwPagesProblem(const AppState& state, const TransmissionChoices& choices);

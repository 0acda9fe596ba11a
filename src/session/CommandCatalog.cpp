/*
 * Opens a catalogue for the commands without a window by queueing its path as the file answer,
 * running "Open Catalog" and turning the outcome into an exit status.
 */
#include "session/CommandCatalog.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/CatalogGuard.h"
#include "session/CliInteraction.h"
#include "session/Startup.h"

#include <QDir>
#include <QFileInfo>

int openCommandCatalog(const QString& catalog, AppState& state, CliInteraction& ui)
{
    if (!startUp(state, ui))
        return 1;

    const QString chosen = QFileInfo(catalog).isAbsolute() ? catalog : state.programDir + catalog;
    ui.fileAnswers.enqueue(QDir::cleanPath(chosen));
    openCatalog(state, ui);
    // catalogFileName equals the cleaned path only when useCatalogFile took the queued file.
    if (!state.catalogDb || state.catalogFileName != QDir::cleanPath(chosen))
        return 2;

    if (!catalogCommandGuard(state, ui))
        return 1;
    return 0;
}

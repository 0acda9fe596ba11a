/*
 * Readies a catalogue for a command-line command by starting up, opening through the normal open
 * path with a preset file answer, then running the catalogue guard.
 */
#include "app/CommandCatalog.h"

#include "app/AppState.h"
#include "app/CatalogGuard.h"
#include "app/CliInteraction.h"
#include "app/Startup.h"
#include "store/CatalogFiles.h"

#include <QDir>
#include <QFileInfo>

CommandCatalog openCommandCatalog(const QString& catalog, AppState& state, CliInteraction& ui)
{
    if (!startUp(state, ui, {}))
        return CommandCatalog::StartFailed;
    const QString chosen = QDir::cleanPath(QFileInfo(catalog).isAbsolute() ? catalog : state.programDir + catalog);
    // openCatalog asks for a file; this queued answer makes it take the chosen one.
    ui.fileAnswers.enqueue(chosen);
    openCatalog(state, ui, {});
    if (!state.catalogDb || state.catalogFileName != chosen)
        return CommandCatalog::NotOpened;
    if (!catalogGuard(state, ui, NoCatalog::selectOrCreate))
        return CommandCatalog::Refused;
    return CommandCatalog::Ready;
}

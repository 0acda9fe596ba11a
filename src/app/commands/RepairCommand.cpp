#include "app/commands/RepairCommand.h"

#include "app/commands/CommandRequest.h"
#include "session/AppState.h"
#include "session/CatalogRepair.h"
#include "session/CliInteraction.h"

#include <QDir>
#include <QFileInfo>

int runRepairCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    // No start-up: a repair is not the program's first start, and it needs no catalogue in use.
    QDir::setCurrent(state.programDir);
    const QString chosen = QFileInfo(cl.catalog).isAbsolute() ? cl.catalog : state.programDir + cl.catalog;
    ui.fileAnswers.enqueue(QDir::cleanPath(chosen));
    return repairCatalogFile(state, ui) ? 0 : 1;
}

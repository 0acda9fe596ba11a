#include "app/ui/CatalogCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "store/CatalogRepair.h"

void installCatalogCommands(MainWindow& window, AppState& state, const CatalogHooks& hooks)
{
    window.setCommand(
        CommandId::newCatalog, [&window, &state, hooks] { newCatalog(state, window.interaction(), hooks); });
    window.setCommand(
        CommandId::openCatalog, [&window, &state, hooks] { openCatalog(state, window.interaction(), hooks); });
    window.setCommand(
        CommandId::repairCatalog, [&window, &state, hooks] { repairCatalogFile(state, window.interaction(), hooks); });
}

#include "app/ui/CatalogCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "session/CatalogRepair.h"
#include "session/SettingsPage.h"

void installCatalogCommands(MainWindow& window, AppState& state, const CatalogHooks& givenHooks)
{
    CatalogHooks hooks = givenHooks;
    // Rebuilding the tree shows the "Items/Cats" page, so no settings page goes on showing the catalogue used
    // before (a following UPDATE would write its values into the new one); until there is a tree, the switch alone.
    if (!hooks.refreshTree)
        hooks.refreshTree = [&window] { window.showSettingsPage(ItemsCatsPage); };
    window.setCommand(
        CommandId::newCatalog, [&window, &state, hooks] { newCatalog(state, window.interaction(), hooks); });
    window.setCommand(
        CommandId::openCatalog, [&window, &state, hooks] { openCatalog(state, window.interaction(), hooks); });
    window.setCommand(
        CommandId::repairCatalog, [&window, &state, hooks] { repairCatalogFile(state, window.interaction(), hooks); });
}

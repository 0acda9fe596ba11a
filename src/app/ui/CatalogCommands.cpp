#include "app/ui/CatalogCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "session/CatalogFiles.h"
#include "session/CatalogRepair.h"

// The catalogue's commands ask for the tree to be rebuilt, which shows the "Items/Cats" page, so no settings page
// goes on showing the catalogue used before (a following UPDATE would write its values into the new one).
void installCatalogCommands(MainWindow& window, AppState& state)
{
    window.setCommand(CommandId::newCatalog, [&window, &state] { newCatalog(state, window.interaction()); });
    window.setCommand(CommandId::openCatalog, [&window, &state] { openCatalog(state, window.interaction()); });
    window.setCommand(CommandId::repairCatalog, [&window, &state] { repairCatalogFile(state, window.interaction()); });
}

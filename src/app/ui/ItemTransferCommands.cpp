/*
 * Binds three File commands to the tools' import, export and snapshot-restore functions, each
 * given the session state and whatever Interaction the window holds at the moment it runs.
 */
#include "app/ui/ItemTransferCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "tools/ItemTransfer.h"

void installItemTransferCommands(MainWindow& window, AppState& state)
{
    window.setCommand(CommandId::importItems, [&window, &state] { importItemsInWindow(state, window.interaction()); });
    window.setCommand(CommandId::exportItems, [&window, &state] { exportItemsInWindow(state, window.interaction()); });
    window.setCommand(
        CommandId::restoreSnapshot, [&window, &state] { restoreSnapshotInWindow(state, window.interaction()); });
}

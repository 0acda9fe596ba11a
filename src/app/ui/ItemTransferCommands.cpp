#include "app/ui/ItemTransferCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "session/CatalogFiles.h"
#include "tools/ItemTransfer.h"
#include "tools/ui/ImportReportDialog.h"

void installItemTransferCommands(MainWindow& window, AppState& state, const CatalogHooks& hooks)
{
    window.setCommand(CommandId::importItems, [&window, &state, hooks] {
        ImportWindowHooks importHooks;
        importHooks.showReport = [&window](const ImportReport& report) {
            ImportReportDialog dialog(report, &window);
            return dialog.exec() == QDialog::Accepted;
        };
        importHooks.refreshTree = hooks.refreshTree;
        importItemsInWindow(state, window.interaction(), importHooks);
    });
    window.setCommand(CommandId::exportItems, [&window, &state] { exportItemsInWindow(state, window.interaction()); });
    window.setCommand(CommandId::restoreSnapshot,
        [&window, &state, hooks] { restoreSnapshotInWindow(state, window.interaction(), hooks); });
}

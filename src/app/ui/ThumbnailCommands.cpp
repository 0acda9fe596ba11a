/*
 * Makes the thumbnail dialog once, parented to the window, and gives the same show-dialog call
 * both to createThumbNails for the menu command and back to the caller.
 */
#include "app/ui/ThumbnailCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "images/ThumbnailCommand.h"
#include "images/ui/ThumbnailDialog.h"
#include "session/SettingsPage.h"

std::function<void()> installThumbnailCommands(MainWindow& window, AppState& state)
{
    auto* dialog = new ThumbnailDialog(state, window.interaction(), &window);
    auto showDialog = [dialog] { dialog->runModal(); };
    window.setCommand(CommandId::createThumbNails,
        [&window, &state, showDialog] { createThumbNails(state, window.interaction(), showDialog); });
    return showDialog;
}

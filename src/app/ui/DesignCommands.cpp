#include "app/ui/DesignCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "design/ui/ColorChooserDialog.h"
#include "design/ui/SchemeEditorDialog.h"

DesignWindows installDesignCommands(MainWindow& window, AppState& state, ImageChooser* images)
{
    DesignWindows windows;
    windows.colors = new ColorChooserDialog(state, &window);
    windows.colors->setImageChooser(images);
    windows.schemes = new SchemeEditorDialog(
        state, [&window]() -> Interaction& { return window.interaction(); }, *windows.colors, &window);
    window.setCommand(CommandId::modifySchemes, [schemes = windows.schemes] { schemes->openEditor(); });
    return windows;
}

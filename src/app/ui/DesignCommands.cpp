#include "app/ui/DesignCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowContext.h"
#include "design/HomePageEditor.h"
#include "design/ui/ColorChooserDialog.h"
#include "design/ui/HomePageDialog.h"
#include "design/ui/SchemeEditorDialog.h"
#include "editor/CatalogEditor.h"
#include "session/SchemeChoice.h"

DesignWindows installDesignCommands(MainWindow& window, AppState& state, ImageChooser* images)
{
    DesignWindows windows;
    windows.colors = new ColorChooserDialog(state, &window);
    windows.colors->setImageChooser(images);
    windows.schemes = new SchemeEditorDialog(state, window.interaction(), *windows.colors, &window);
    window.setCommand(CommandId::modifySchemes, [schemes = windows.schemes] { schemes->openEditor(); });
    return windows;
}

HomePageEditor& installHomePageEditor(MainWindow& window, AppState& state, CatalogEditor& editor, ColorChooser& colors)
{
    HomePageEditor& home = (new WindowOwned<HomePageEditor>(window, state, colors))->logic;
    auto* dialog = new HomePageDialog(home, &window);
    home.hooks.show = [dialog] { dialog->run(); };
    home.hooks.hide = [dialog] { dialog->done(QDialog::Accepted); };
    home.hooks.viewPage = [&editor] { editor.preview().previewHome(); };
    home.hooks.refillSchemeList = [&window, &state] { window.setSchemeList(fillSchemeList(state)); };
    editor.commands().hooks.openHomePage = [&home] { home.open(); };
    return home;
}

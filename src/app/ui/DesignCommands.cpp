/*
 * Wires the page design windows into the main window. installDesignCommands makes the colour
 * chooser, then the scheme editor that takes it, and binds "Modify Schemes". installHomePageEditor
 * makes the home page editor and its dialog and ties them to the session's open, close and wanted
 * events.
 */
#include "app/ui/DesignCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowContext.h"
#include "design/HomePageEditor.h"
#include "design/ui/ColorChooserDialog.h"
#include "design/ui/HomePageDialog.h"
#include "design/ui/SchemeEditorDialog.h"
#include "session/AppState.h"

DesignWindows installDesignCommands(MainWindow& window, AppState& state, ImageChooser* images)
{
    DesignWindows windows;
    windows.colors = new ColorChooserDialog(state, &window);
    windows.colors->setImageChooser(images);
    // Must come after the colour chooser, which this editor takes by reference.
    windows.schemes = new SchemeEditorDialog(state, window.interaction(), *windows.colors, &window);
    window.setCommand(CommandId::modifySchemes, [schemes = windows.schemes] { schemes->openEditor(); });
    return windows;
}

HomePageEditor& installHomePageEditor(MainWindow& window, AppState& state, ColorChooser& colors)
{
    HomePageEditor& home = (new WindowOwned<HomePageEditor>(window, state, colors))->logic;
    auto* dialog = new HomePageDialog(home, &window);
    SessionEvents* events = &state.events;
    QObject::connect(events, &SessionEvents::homePageEditorOpened, dialog, &HomePageDialog::run);
    QObject::connect(
        events, &SessionEvents::homePageEditorClosed, dialog, [dialog] { dialog->done(QDialog::Accepted); });
    QObject::connect(events, &SessionEvents::homePageEditorWanted, dialog, [&home] { home.open(); });
    return home;
}

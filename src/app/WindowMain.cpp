// The window's executable; vendra starts it with its own arguments when no command is given.
#include "app/CommandLine.h"
#include "app/ProgramStart.h"
#include "app/ui/CatalogCommands.h"
#include "app/ui/CatalogEditorUi.h"
#include "app/ui/DesignCommands.h"
#include "app/ui/GenerationCommands.h"
#include "app/ui/ItemTransferCommands.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ReportCommands.h"
#include "app/ui/SettingsPages.h"
#include "app/ui/ThumbnailCommands.h"
#include "app/ui/TransmissionCommands.h"
#include "design/ui/ColorChooserDialog.h"
#include "editor/CatalogEditor.h"
#include "session/AppState.h"
#include "session/LastCatalog.h"
#include "session/Startup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = parseCommandLine(arguments);
    if (cl.action != CommandLine::Action::RunWindow) {
        printTo(stderr, QStringLiteral("vendra-window: give commands and options to vendra\n"));
        return 2;
    }

    AppState state;
    // This program lies one folder further down than vendra (libexec/vendra beside bin).
    if (!prepareProgramDir(state, cl.home, QDir::cleanPath(executableDir(argv[0]) + QStringLiteral("/../../bin"))))
        return 1;

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the page preview's web view needs it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VENDRA"));
    MainWindow window(state);
    window.resize(1000, 680); // room for all nine tabs; the window may still shrink to its minimum
    installSettingsPages(window, state);
    const DesignWindows design = installDesignCommands(window, state, &window.imageChooser());
    CatalogEditor& editor = installCatalogEditor(window, state, *design.colors);
    installHomePageEditor(window, state, editor, *design.colors);
    CatalogHooks catalogHooks;
    catalogHooks.showPaths = [&] { showCatalogPaths(window); };
    catalogHooks.refreshTree = [&] { editor.refreshTree(false); };
    catalogHooks.fillParentLists = [&] { editor.fillParentLists(); };
    installCatalogCommands(window, state, catalogHooks);
    installGenerationCommands(window, state, catalogHooks.refreshTree, installThumbnailCommands(window, state));
    installReportCommands(window, state);
    installItemTransferCommands(window, state, catalogHooks);
    installTransmissionCommands(window, state);

    StartupHooks hooks;
    hooks.fillSchemeList = [&](const QStringList& names) { window.setSchemeList(names); };
    hooks.fillShipClassLists = [&](const QStringList& entries) { window.setShipClassList(entries); };
    hooks.recordTabWidthRatio = [&] { window.recordTabWidthRatio(); };
    hooks.showWelcome = [&] { window.showWelcome(); };
    hooks.closeWelcome = [&] { window.closeWelcome(); };
    hooks.showMainWindow = [&] { window.show(); };
    if (!startUp(state, window.interaction(), hooks))
        return 1;
    // A first start leaves the demo catalogue in use; any other start goes on with the last one used.
    if (state.catalogFileName.isEmpty())
        reopenLastCatalog(state, window.interaction(), catalogHooks);
    else
        rememberCatalog(state);
    window.showCatalogInTitle();
    window.setCatalogChanged([&state] { rememberCatalog(state); });
    return app.exec();
}

#include "app/ui/WindowAssembly.h"

#include "app/ui/CatalogCommands.h"
#include "app/ui/CatalogEditorUi.h"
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
#include "session/Interaction.h"
#include "session/LastCatalog.h"

AssembledWindow assembleWindow(MainWindow& window, AppState& state)
{
    AssembledWindow a;
    installSettingsPages(window, state);
    a.design = installDesignCommands(window, state, &window.imageChooser());
    CatalogEditor& editor = installCatalogEditor(window, state, *a.design.colors);
    a.editor = &editor;
    installHomePageEditor(window, state, editor, *a.design.colors);
    a.catalogHooks.showPaths = [&window] { showCatalogPaths(window); };
    a.catalogHooks.refreshTree = [&editor] { editor.refreshTree(false); };
    a.catalogHooks.fillParentLists = [&editor] { editor.fillParentLists(); };
    installCatalogCommands(window, state, a.catalogHooks);
    a.siteCheck = installSiteCheckCommands(window, state, editor);
    installGenerationCommands(
        window, state, a.catalogHooks.refreshTree, installThumbnailCommands(window, state), a.siteCheck.afterRun);
    installReportCommands(window, state);
    installItemTransferCommands(window, state, a.catalogHooks);
    installTransmissionCommands(window, state, a.siteCheck.beforeTransmission);

    StartupHooks& hooks = a.startupHooks;
    hooks.fillSchemeList = [&window](const QStringList& names) { window.setSchemeList(names); };
    hooks.fillShipClassLists = [&window](const QStringList& entries) { window.setShipClassList(entries); };
    hooks.recordTabWidthRatio = [&window] { window.recordTabWidthRatio(); };
    hooks.showWelcome = [&window] { window.showWelcome(); };
    hooks.closeWelcome = [&window] { window.closeWelcome(); };
    hooks.showMainWindow = [&window] { window.show(); };
    return a;
}

bool startWindow(MainWindow& window, AppState& state, AssembledWindow& assembled)
{
    if (!startUp(state, window.interaction(), assembled.startupHooks))
        return false;
    // A first start leaves the demo catalogue in use, and its tree is shown at once; any other start goes on with
    // the last catalogue used, which builds its tree as it opens.
    if (state.catalogFileName.isEmpty()) {
        reopenLastCatalog(state, window.interaction(), assembled.catalogHooks);
    } else {
        assembled.catalogHooks.fillParentLists();
        assembled.catalogHooks.refreshTree();
        rememberCatalog(state);
        window.interaction().info(firstStartNextSteps);
    }
    window.showCatalogInTitle();
    window.setCatalogChanged([&state] { rememberCatalog(state); });
    return true;
}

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
#include "session/Startup.h"

// Builds every part of the window in one order and then starts it. Where a call needs what an
// earlier one returned, the order follows: the design commands' colour chooser goes to both
// editors, the catalogue editor to the site check commands, the thumbnail call and afterRun to the
// generation commands, and beforeTransmission to the transmissions. Start-up events are then tied
// to the window's welcome, tab ratio and showing.
AssembledWindow assembleWindow(MainWindow& window, AppState& state)
{
    AssembledWindow a;
    installSettingsPages(window, state);
    a.design = installDesignCommands(window, state, &window.imageChooser());
    CatalogEditor& editor = installCatalogEditor(window, state, *a.design.colors);
    a.editor = &editor;
    installHomePageEditor(window, state, *a.design.colors);
    installCatalogCommands(window, state);
    a.siteCheck = installSiteCheckCommands(window, state, editor);
    installGenerationCommands(window, state, installThumbnailCommands(window, state), a.siteCheck.afterRun);
    installReportCommands(window, state);
    installItemTransferCommands(window, state);
    installTransmissionCommands(window, state, a.siteCheck.beforeTransmission);

    SessionEvents* events = &state.events;
    QObject::connect(events, &SessionEvents::settingsRead, &window, &MainWindow::recordTabWidthRatio);
    QObject::connect(events, &SessionEvents::firstRunSetupStarted, &window, &MainWindow::showWelcome);
    QObject::connect(events, &SessionEvents::firstRunSetupFinished, &window, &MainWindow::closeWelcome);
    // The window is only shown once startupFinished is emitted.
    QObject::connect(events, &SessionEvents::startupFinished, &window, &MainWindow::show);
    return a;
}

bool startWindow(MainWindow& window, AppState& state)
{
    // On failure nothing else is done: no catalogue opened, no title, no tracking.
    if (!startUp(state, window.interaction()))
        return false;
    // A first start leaves the demo catalogue in use, and its tree is shown at once; any other start goes on with
    // the last catalogue used, which builds its tree as it opens.
    if (state.catalogFileName.isEmpty()) {
        reopenLastCatalog(state, window.interaction());
    } else {
        // The demo catalogue's parent lists and tree are built right away, and it is remembered
        // before the next steps are told.
        Q_EMIT state.events.parentListsNeedRefill();
        Q_EMIT state.events.treeNeedsRebuild(false);
        rememberCatalog(state);
        window.interaction().info(firstStartNextSteps);
    }
    window.showCatalogInTitle();
    // Connected only after start-up, so from now on each catalogueChanged records the catalogue
    // again, but changes during start-up do not come through here.
    QObject::connect(&state.events, &SessionEvents::catalogueChanged, &window, [&state] { rememberCatalog(state); });
    return true;
}

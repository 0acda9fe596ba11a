#include "app/ui/GenerationCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "generator/GenerationRun.h"
#include "generator/ui/CreateCatalogDialog.h"
#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"

#include <QPushButton>

namespace {

void generateCatalog(MainWindow& window, AppState& state, CreateCatalogDialog& dialog, QPushButton& stop,
    const std::function<void()>& refreshTree, const GenerationHooks& hooks)
{
    Interaction& ui = window.interaction();
    if (!catalogGuard(state, ui, NoCatalog::selectOrCreate)) {
        if (state.catalogFileName.isEmpty()) {
            window.showSettingsPage(ItemsCatsPage);
            ui.busy(false);
        }
        return;
    }
    state.generationRunning = true;
    if (!dialog.choose()) {
        state.generationRunning = false;
        return;
    }
    const GenerationChoices choices = dialog.choices();
    chooseGenerationTarget(state, ui, choices, hooks);
    window.repaint();
    if (!state.generationRunning)
        return;

    stop.show();
    window.setCommandsEnabled(false);
    runGeneration(state, ui, choices, hooks);
    state.generationRunning = false;
    if (refreshTree)
        refreshTree();
    window.setCommandsEnabled(true);
}

} // namespace

void installGenerationCommands(
    MainWindow& window, AppState& state, std::function<void()> refreshTree, std::function<void()> createThumbnails)
{
    auto* dialog = new CreateCatalogDialog(&window);
    auto* stop = new QPushButton(QStringLiteral("STOP"));
    stop->setObjectName(QStringLiteral("stopButton"));
    stop->hide();
    window.setStopButton(stop);
    QObject::connect(stop, &QPushButton::clicked, stop, [&state, stop] {
        state.generationRunning = false;
        stop->hide();
    });

    GenerationHooks hooks;
    hooks.createThumbnails = std::move(createThumbnails);
    hooks.showStopButton = [stop](bool on) { stop->setVisible(on); };

    window.setCommand(CommandId::generateCatalog, [&window, &state, dialog, stop, refreshTree, hooks] {
        generateCatalog(window, state, *dialog, *stop, refreshTree, hooks);
    });
    window.setCommand(
        CommandId::viewLocalCatalog, [&window, &state] { viewLocalCatalog(state, window.interaction()); });
}

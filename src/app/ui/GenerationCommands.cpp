#include "app/ui/GenerationCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "generator/GenerationRun.h"
#include "generator/ui/CreateCatalogDialog.h"
#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"

#include <QPushButton>

namespace {

void generateCatalogCommand(MainWindow& window, AppState& state, CreateCatalogDialog& dialog,
    const GenerationHooks& hooks, const std::function<void(bool)>& checkSite)
{
    Interaction& ui = window.interaction();
    if (!catalogCommandGuard(state, ui))
        return;
    state.generationRunning = true;
    if (!dialog.choose()) {
        state.generationRunning = false;
        return;
    }
    const GenerationOutcome outcome = generateCatalog(state, ui, dialog.choices(), hooks);
    if (outcome == GenerationOutcome::Created && checkSite)
        checkSite(dialog.choices().target == GenerationTarget::Www);
}

} // namespace

void installGenerationCommands(MainWindow& window, AppState& state, std::function<void()> refreshTree,
    std::function<void()> createThumbnails, std::function<void(bool www)> checkSite)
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
    hooks.targetChosen = [&window] { window.repaint(); };
    hooks.runStarting = [&window, stop] {
        stop->show();
        window.setCommandsEnabled(false);
    };
    hooks.runFinished = [&window, refreshTree] {
        if (refreshTree)
            refreshTree();
        window.setCommandsEnabled(true);
    };

    window.setCommand(CommandId::generateCatalog, [&window, &state, dialog, hooks, checkSite] {
        generateCatalogCommand(window, state, *dialog, hooks, checkSite);
    });
    window.setCommand(
        CommandId::viewLocalCatalog, [&window, &state] { viewLocalCatalog(state, window.interaction()); });
}

/*
 * Provides "Generate Catalog" and "View Local Catalog". installGenerationCommands makes the STOP
 * button and the creation dialog once and binds both commands. Each generate command passes the
 * catalogue guard and asks the dialog for choices. It then runs a GenerationRun that lives only
 * for that command, with connectRun tying the run's signals to the window, and calls checkSite
 * after a created site. While a run works, the window's commands are off and STOP is shown.
 */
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

// What the window does around a run: set up once, connected to each run for as long as it lasts.
struct RunWindowParts
{
    AppState* state;
    MainWindow* window;
    CreateCatalogDialog* dialog;
    QPushButton* stop;
    // Either function may be empty; each use checks it first.
    std::function<void()> createThumbnails;
    std::function<void(bool)> checkSite;
};

void connectRun(GenerationRun& run, const RunWindowParts& parts)
{
    MainWindow* window = parts.window;
    QPushButton* stop = parts.stop;
    // Every connection here has the run as sender or context, so all of them go when the run is
    // destroyed at the end of the command.
    QObject::connect(stop, &QPushButton::clicked, &run, [&run, stop] {
        run.stop();
        stop->hide();
    });
    // parts is copied into the lambda, so the handler does not rely on the caller's parts living
    // on.
    QObject::connect(&run, &GenerationRun::thumbnailsWanted, &run, [parts] {
        if (parts.createThumbnails)
            parts.createThumbnails();
    });
    QObject::connect(&run, &GenerationRun::stopButtonShown, stop, &QWidget::setVisible);
    QObject::connect(&run, &GenerationRun::targetChosen, window, [window] { window->repaint(); });
    QObject::connect(&run, &GenerationRun::started, window, [window, stop] {
        stop->show();
        window->setCommandsEnabled(false);
    });
    QObject::connect(&run, &GenerationRun::finished, window, [window, parts] {
        Q_EMIT parts.state->events.treeNeedsRebuild(false);
        window->setCommandsEnabled(true);
    });
}

void generateCatalogCommand(AppState& state, const RunWindowParts& parts)
{
    Interaction& ui = parts.window->interaction();
    if (!catalogCommandGuard(state, ui))
        return;
    if (!parts.dialog->choose())
        return;
    // Starts as Aborted, so only a run that reports Created leads to the site check.
    GenerationOutcome outcome = GenerationOutcome::Aborted;
    {
        // The run and its hold on the STOP button end before the check, which takes the button over.
        GenerationRun run(state, ui);
        connectRun(run, parts);
        outcome = run.generate(parts.dialog->choices());
    }
    // checkSite learns whether the target was the WWW; the dialog's choices are read again after
    // the run.
    if (outcome == GenerationOutcome::Created && parts.checkSite)
        parts.checkSite(parts.dialog->choices().target == GenerationTarget::Www);
}

} // namespace

void installGenerationCommands(MainWindow& window, AppState& state, std::function<void()> createThumbnails,
    std::function<void(bool www)> checkSite)
{
    // Made without a parent; setStopButton moves it onto the "Items/Cats" page, and it stays
    // hidden until a run starts.
    auto* stop = new QPushButton(QStringLiteral("STOP"));
    stop->setObjectName(QStringLiteral("stopButton"));
    stop->hide();
    window.setStopButton(stop);
    const RunWindowParts parts {
        &state, &window, new CreateCatalogDialog(&window), stop, std::move(createThumbnails), std::move(checkSite)};
    // The handler keeps a copy of parts, so every run shares one dialog and one STOP button.
    window.setCommand(CommandId::generateCatalog, [&state, parts] { generateCatalogCommand(state, parts); });
    window.setCommand(
        CommandId::viewLocalCatalog, [&window, &state] { viewLocalCatalog(state, window.interaction()); });
}

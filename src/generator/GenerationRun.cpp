#include "generator/GenerationRun.h"

#include "generator/CartDataFiles.h"
#include "generator/LoadGenerationContext.h"
#include "generator/SiteWriter.h"
#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "store/CompanyProfileRow.h"
#include "store/Tables.h"
#include "text/FileAddress.h"
#include "text/FileNames.h"

#include <QDir>
#include <QUrl>
#include <optional>

namespace {

void showStop(const GenerationHooks& hooks, bool on)
{
    if (hooks.showStopButton)
        hooks.showStopButton(on);
}

bool companyInformationComplete(const GenerationContext& g)
{
    for (const QString* value :
        {&g.companyName, &g.address1, &g.city, &g.state, &g.zip, &g.phone, &g.emailAccount, &g.returnPolicy}) {
        if (value->isEmpty())
            return false;
    }
    return true;
}

// A site for the host is still written without these, but its order buttons and pictures would point at the
// site's own folder; the user hears of it before the run.
QString wwwPathsWarning(bool noCartPath, bool noImageUrl)
{
    QStringList missing;
    if (noCartPath)
        missing << QStringLiteral("the Cart Path (the order buttons will point at the site's own folder)");
    if (noImageUrl)
        missing << QStringLiteral("the Image URL (the pictures will be looked for at the site's top folder)");
    if (missing.isEmpty())
        return {};
    return QStringLiteral("The Paths page leaves empty ") + missing.join(QStringLiteral(" and "))
        + QStringLiteral(".\nThe WWW catalog is created all the same.");
}

} // namespace

void chooseGenerationTarget(
    AppState& state, Interaction& ui, const GenerationChoices& choices, const GenerationHooks& hooks)
{
    if (choices.createThumbs && hooks.createThumbnails)
        hooks.createThumbnails();
    GenerationContext& g = state.generation;
    g.includeItemsWithoutImages = ui.ask(includeItemsQuestion);
    Record profile;
    if (state.catalogDb) {
        try {
            profile = companyProfileRow(*state.catalogDb).value_or(Record());
        } catch (const DatabaseError&) { }
    }
    // A folder stored without its final separator (by an older program, or by hand) is still the folder.
    if (choices.target == GenerationTarget::Www) {
        g.linkPrefix = profile.text(QStringLiteral("WWW location")) + u'/';
        g.cgirunPath = profile.text(QStringLiteral("cgirun path"));
        g.scriptPath = profile.text(QStringLiteral("script path"));
        g.imagePrefix = g.linkPrefix + profile.text(QStringLiteral("image path"));
        g.htmlDir = withFinalSeparator(profile.text(QStringLiteral("WWW HTML path")));
        const QString warning = wwwPathsWarning(
            g.cgirunPath.trimmed().isEmpty(), profile.text(QStringLiteral("image path")).trimmed().isEmpty());
        if (!warning.isEmpty())
            ui.info(warning);
    } else {
        g.imagePrefix = localFileAddress(withFinalSeparator(profile.text(QStringLiteral("Local image path"))));
        g.htmlDir = withFinalSeparator(profile.text(QStringLiteral("Local HTML path")));
        g.linkPrefix.clear();
    }
}

namespace {

// The run once it has a catalogue: empty when it was refused before writing anything, otherwise whether it went on
// to its end.
std::optional<bool> writeSite(
    AppState& state, Interaction& ui, const GenerationChoices& choices, const GenerationHooks& hooks)
{
    loadGenerationContext(state, ui);
    if (!companyInformationComplete(state.generation)) {
        showStop(hooks, false);
        ui.info(companyInformationMissingMessage);
        return std::nullopt;
    }
    // The entry page is written into the site's folder under this name: a path would write anywhere.
    if (!isPlainFileName(state.startFile)) {
        showStop(hooks, false);
        ui.info(
            startFileNameProblem(state.startFile) + QStringLiteral("\nCorrect it on the Company Information page."));
        return std::nullopt;
    }

    PageMap& map = state.pageMap;
    map.buildItemPages(state);
    if (rowCount(*state.catalogDb, QStringLiteral("Categories")) == 0) {
        showStop(hooks, false);
        return std::nullopt;
    }
    map.buildCategoryPages(state);

    SiteWriter writer(state, ui, map);
    if (choices.createItems && state.generationRunning)
        writer.writeItemPages();
    if (choices.createCategories)
        writer.writeCategoryPages();

    const std::function<void()> steps[] = {
        [&] { writer.writeHomePages(); },
        [&] { writer.writeToolbarPage(); },
        [&] { writer.writeCompanyInfoPage(); },
        [&] {
            if (!writeCartDataFiles(state, ui))
                state.generationRunning = false;
        },
        [&] { writer.writeSearchData(); },
        [&] { writer.writeSearchPage(); },
    };
    for (const auto& step : steps) {
        if (state.generationRunning)
            step();
    }
    writer.flushPages();
    return state.generationRunning;
}

} // namespace

GenerationOutcome runGeneration(
    AppState& state, Interaction& ui, const GenerationChoices& choices, const GenerationHooks& hooks)
{
    if (state.catalogFileName.isEmpty() || !state.catalogDb) {
        ui.info(NoCatalog::selectFirst);
        return GenerationOutcome::Refused;
    }
    BusyPointer busy(ui);
    std::optional<bool> written;
    try {
        written = writeSite(state, ui, choices, hooks);
    } catch (const DatabaseError& error) {
        // A file whose list of tables reads opens as a catalogue; a damaged page shows only when it is read.
        ui.info(damagedCatalogMessage(error.text()));
        state.generationRunning = false;
        written = false;
    }
    if (!written)
        return GenerationOutcome::Refused;

    const bool created = *written;
    if (created) {
        ui.status(QStringLiteral("Site Created!"));
        ui.beep();
    } else {
        ui.status(QStringLiteral("Aborted!"));
    }
    ui.progress(0, 0);
    showStop(hooks, false);
    return created ? GenerationOutcome::Created : GenerationOutcome::Aborted;
}

GenerationOutcome generateCatalog(
    AppState& state, Interaction& ui, const GenerationChoices& choices, const GenerationHooks& hooks)
{
    state.generationRunning = true;
    chooseGenerationTarget(state, ui, choices, hooks);
    if (hooks.targetChosen)
        hooks.targetChosen();
    if (!state.generationRunning)
        return GenerationOutcome::Aborted;
    if (hooks.runStarting)
        hooks.runStarting();
    const GenerationOutcome outcome = runGeneration(state, ui, choices, hooks);
    state.generationRunning = false;
    if (hooks.runFinished)
        hooks.runFinished();
    return outcome;
}

void viewLocalCatalog(const AppState& state, Interaction& ui)
{
    if (state.catalogFileName.isEmpty()) {
        ui.info(QStringLiteral("No catalog selected!"));
        return;
    }
    // An absolute path here already starts with the separator that completes "FILE:///".
    const QString& folder = state.paths.localHtmlPath;
    const QString address = (folder.startsWith(u'/') ? QStringLiteral("FILE://") : QStringLiteral("FILE:///")) + folder;
    ui.info(QStringLiteral("To view, open your browser and insert the following URL: \n") + address + state.startFile);
    ui.openInBrowser(QUrl::fromLocalFile(QDir(state.programDir).absoluteFilePath(folder + state.startFile)).toString());
}

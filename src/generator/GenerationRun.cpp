#include "generator/GenerationRun.h"

#include "generator/CartDataFiles.h"
#include "generator/GenerationCarryOver.h"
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

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <functional>
#include <optional>

namespace {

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

GenerationRun::GenerationRun(AppState& state, Interaction& ui, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_ui(ui)
{
    const GenerationCarryOver& last = generationCarryOver(state);
    m_context = last.context;
    m_context.scheme = state.carriedScheme;
    m_pageMap = last.pageMap;
}

void GenerationRun::begin()
{
    m_running = true;
}

void GenerationRun::end()
{
    m_running = false;
    GenerationCarryOver& next = generationCarryOver(m_state);
    next.context = m_context;
    next.pageMap = m_pageMap;
    m_state.carriedScheme = m_context.scheme;
}

void GenerationRun::reloadContext()
{
    m_context = loadGenerationContext(m_state, m_ui, m_context);
}

void GenerationRun::chooseTarget(const GenerationChoices& choices)
{
    if (choices.createThumbs)
        Q_EMIT thumbnailsWanted();
    GenerationContext& g = m_context;
    g.includeItemsWithoutImages = m_ui.ask(includeItemsQuestion);
    Record profile;
    if (m_state.catalogDb) {
        try {
            profile = companyProfileRow(*m_state.catalogDb).value_or(Record());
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
            m_ui.info(warning);
    } else {
        g.imagePrefix = localFileAddress(withFinalSeparator(profile.text(QStringLiteral("Local image path"))));
        g.htmlDir = withFinalSeparator(profile.text(QStringLiteral("Local HTML path")));
        g.linkPrefix.clear();
    }
}

// The run once it has a catalogue: empty when it was refused before writing anything, otherwise whether it went on
// to its end.
namespace {

// A page that came out as it was is left untouched, so the start page's time would not tell that a run finished
// after the catalogue's last change (which the check before a transmission asks): it is set to now.
void markStartPageWritten(const QString& startPage)
{
    QFile page(startPage);
    if (page.open(QIODevice::Append))
        page.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

} // namespace

std::optional<bool> GenerationRun::writeSite(const GenerationChoices& choices)
{
    reloadContext();
    if (!companyInformationComplete(m_context)) {
        Q_EMIT stopButtonShown(false);
        m_ui.info(companyInformationMissingMessage);
        return std::nullopt;
    }
    // The entry page is written into the site's folder under this name: a path would write anywhere.
    if (!isPlainFileName(m_state.startFile)) {
        Q_EMIT stopButtonShown(false);
        m_ui.info(
            startFileNameProblem(m_state.startFile) + QStringLiteral("\nCorrect it on the Company Information page."));
        return std::nullopt;
    }

    m_pageMap.buildItemPages(m_state, m_context.includeItemsWithoutImages);
    if (rowCount(*m_state.catalogDb, QStringLiteral("Categories")) == 0) {
        Q_EMIT stopButtonShown(false);
        return std::nullopt;
    }
    m_pageMap.buildCategoryPages(m_state);

    SiteWriter writer(m_state, m_ui, *this);
    if (choices.createItems && m_running)
        writer.writeItemPages();
    if (choices.createCategories)
        writer.writeCategoryPages();

    const std::function<void()> steps[] = {
        [&] { writer.writeHomePages(); },
        [&] { writer.writeToolbarPage(); },
        [&] { writer.writeCompanyInfoPage(); },
        [&] {
            if (!writeCartDataFiles(m_state, m_ui, m_context.htmlDir))
                stop();
        },
        [&] { writer.writeSearchData(); },
        [&] { writer.writeSearchPage(); },
    };
    for (const auto& step : steps) {
        if (m_running)
            step();
    }
    writer.flushPages();
    if (m_running)
        markStartPageWritten(m_context.htmlDir + m_state.startFile);
    return m_running;
}

GenerationOutcome GenerationRun::write(const GenerationChoices& choices)
{
    m_outcome = GenerationOutcome::Refused;
    if (m_state.catalogFileName.isEmpty() || !m_state.catalogDb) {
        m_ui.info(NoCatalog::selectFirst);
        return m_outcome;
    }
    BusyPointer busy(m_ui);
    std::optional<bool> written;
    try {
        written = writeSite(choices);
    } catch (const DatabaseError& error) {
        // A file whose list of tables reads opens as a catalogue; a damaged page shows only when it is read.
        m_ui.info(damagedCatalogMessage(error.text()));
        stop();
        written = false;
    }
    if (!written)
        return m_outcome;

    const bool created = *written;
    if (created) {
        m_ui.status(QStringLiteral("Site Created!"));
        m_ui.beep();
    } else {
        m_ui.status(QStringLiteral("Aborted!"));
    }
    m_ui.progress(0, 0);
    Q_EMIT stopButtonShown(false);
    m_outcome = created ? GenerationOutcome::Created : GenerationOutcome::Aborted;
    return m_outcome;
}

GenerationOutcome GenerationRun::generate(const GenerationChoices& choices)
{
    begin();
    chooseTarget(choices);
    Q_EMIT targetChosen();
    if (!m_running) {
        end();
        m_outcome = GenerationOutcome::Aborted;
        return m_outcome;
    }
    Q_EMIT started();
    write(choices);
    end();
    Q_EMIT finished();
    return m_outcome;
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

#include "tools/TransmitCheck.h"

#include "session/AppState.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"
#include "session/CommandRequest.h"
#include "tools/SiteCheck.h"
#include "tools/SiteCheckReportText.h"

QString sendAnywayQuestion(const SiteCheckReport& report)
{
    const int files = report.count(SiteProblemKind::MissingFile) + report.count(SiteProblemKind::EmptyFile);
    const int pages = report.count(SiteProblemKind::UnreachablePage);
    return QStringLiteral("The site for the WWW has %1 missing or empty file(s) and %2 page(s) that no link "
                          "reaches (Tools, Check Site lists them).\nSend all the same?")
        .arg(files)
        .arg(pages);
}

bool confirmSiteBeforeSending(const AppState& state, Interaction& ui, std::optional<SiteCheckReport>* report)
{
    std::optional<SiteCheckReport> checked = checkSite(state, ui, SiteTarget::Www);
    const bool broken = checked && checked->hasFileProblems();
    const bool go = !broken || ui.ask(sendAnywayQuestion(*checked));
    if (report)
        *report = std::move(checked);
    return go;
}

int runTransmitCheck(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (const int refused = openCommandCatalog(cl.catalog, state, ui))
        return refused;
    const std::optional<SiteCheckReport> report = checkSite(state, ui, SiteTarget::Www);
    if (!report)
        return 1;
    if (!report->hasFileProblems())
        return 0;
    for (const SiteProblem& p : report->problems) {
        if (isSiteFileProblem(p.kind))
            ui.line(QStringLiteral("check: ") + siteProblemTitle(p.kind) + QStringLiteral(": ") + siteProblemLine(p));
    }
    ui.line(QStringLiteral("vendra: the site for the WWW has missing or empty files or pages no link reaches; "
                           "nothing was sent"));
    return 1;
}

/*
 * Checks the WWW site before a transmission and, when files are missing or empty or pages
 * unreachable, asks with their counts whether to send anyway; the report goes back through an
 * optional pointer.
 */
#include "tools/TransmitCheck.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "tools/SiteCheck.h"

QString sendAnywayQuestion(const SiteCheckReport& report)
{
    const int files = report.count(SiteProblemKind::MissingFile) + report.count(SiteProblemKind::EmptyFile);
    const int pages = report.count(SiteProblemKind::UnreachablePage);
    return QStringLiteral("The site for the WWW has %1 missing or empty file(s) and %2 page(s) that no link "
                          "reaches (Tools, Check Site lists them).\nSend all the same?")
        .arg(files)
        .arg(pages);
}

bool confirmSiteBeforeSending(const AppState& state, Interaction& ui, std::optional<SiteCheckReport>* report,
    const std::function<bool()>& stopRequested)
{
    std::optional<SiteCheckReport> checked = checkSite(state, ui, SiteTarget::Www, stopRequested);
    const bool stopped = checked && checked->stopped;
    const bool broken = checked && checked->hasFileProblems();
    // A check that returned no report counts as neither stopped nor broken, so sending goes ahead;
    // *checked is read only when broken, which already implies a value.
    const bool go = !stopped && (!broken || ui.ask(sendAnywayQuestion(*checked)));
    if (report)
        *report = std::move(checked);
    return go;
}

/*
 * Checks the WWW site before a transmission. It returns 0 only when the check ran and found no
 * file problems. Otherwise it returns the opener's refusal code or 1.
 */
#include "app/commands/TransmitCheckCommand.h"

#include "app/commands/CommandRequest.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"
#include "tools/SiteCheck.h"
#include "tools/SiteCheckReportText.h"

int runTransmitCheck(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (const int refused = openCommandCatalog(cl.catalog, state, ui))
        return refused;
    const std::optional<SiteCheckReport> report = checkSite(state, ui, SiteTarget::Www);
    // A check that could not run refuses the transmission, just as found problems do.
    if (!report)
        return 1;
    if (!report->hasFileProblems())
        return 0;
    // Only file problems are printed, each as a "check:" line; other kinds in the report are left
    // out.
    for (const SiteProblem& p : report->problems) {
        if (isSiteFileProblem(p.kind))
            ui.line(QStringLiteral("check: ") + siteProblemTitle(p.kind) + QStringLiteral(": ") + siteProblemLine(p));
    }
    ui.line(QStringLiteral("vendra: the site for the WWW has missing or empty files or pages no link reaches; "
                           "nothing was sent"));
    return 1;
}

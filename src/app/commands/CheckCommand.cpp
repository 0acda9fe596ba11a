/*
 * Runs the site check for the chosen target and writes the report to standard output as raw bytes,
 * in text or JSON form.
 */
#include "app/commands/CheckCommand.h"

#include "app/commands/CommandRequest.h"
#include "session/AppState.h"
#include "session/CliInteraction.h"
#include "session/CommandCatalog.h"
#include "tools/SiteCheck.h"
#include "tools/SiteCheckReportText.h"

#include <cstdio>

int runCheckCommand(const CommandLine& cl, AppState& state, CliInteraction& ui)
{
    if (const int refused = openCommandCatalog(cl.catalog, state, ui))
        return refused;
    const std::optional<SiteCheckReport> report
        = checkSite(state, ui, cl.targetWww ? SiteTarget::Www : SiteTarget::Local);
    // No report means the check refused to run.
    if (!report)
        return 1;
    // The pieces are written byte for byte, with no encoding conversion.
    const auto print = [](QByteArrayView piece) { std::fwrite(piece.data(), 1, size_t(piece.size()), stdout); };
    if (cl.jsonFormat)
        writeSiteCheckJson(*report, print);
    else
        writeSiteCheckText(*report, print);
    // Flushed so that the whole report is out before the status is returned.
    std::fflush(stdout);
    // 0 only when the report finds no problems.
    return report->clean() ? 0 : 1;
}

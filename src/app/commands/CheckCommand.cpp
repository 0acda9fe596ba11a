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
    if (!report)
        return 1;
    const QByteArray out = cl.jsonFormat ? siteCheckJson(*report) : siteCheckText(*report).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return report->clean() ? 0 : 1;
}

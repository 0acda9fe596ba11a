/*
 * Checks a generated site for one target. siteLayout gives the folders and addresses, and SiteWalk
 * walks the pages from the start page while progress is shown and the stop request is polled.
 * appendCatalogProblems then adds the catalogue's own problems, using the walk's file lookups, and
 * for the WWW target wwwPathProblems adds the path settings. All problems are sorted before the
 * status bar shows their count.
 */
#include "tools/SiteCheck.h"

#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/Interaction.h"
#include "store/DatabaseError.h"
#include "tools/CatalogChecks.h"
#include "tools/CatalogSnapshot.h"
#include "tools/SiteWalk.h"

namespace {

// The scheme is compared without regard to case. The host "site.invalid", which siteLayout
// resolves host-less WWW locations against, does not count, so a location with no host of its own
// fails.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty() && url.host() != QLatin1String("site.invalid");
}

SiteProblem pathProblem(const QString& setting, const QString& value, const QString& detail)
{
    SiteProblem p;
    p.kind = SiteProblemKind::WwwPath;
    p.address = value;
    p.detail = setting + QStringLiteral(": ") + detail;
    return p;
}

} // namespace

QList<SiteProblem> wwwPathProblems(const SiteLayout& layout)
{
    QList<SiteProblem> problems;
    const struct
    {
        const char* setting;
        const QString& value;
    } addresses[] = {{"Cart Path", layout.cgirunPath}, {"Scripts Path", layout.scriptPath}};
    for (const auto& a : addresses) {
        if (a.value.trimmed().isEmpty())
            problems.append(pathProblem(QLatin1String(a.setting), a.value, QStringLiteral("empty")));
        else if (!isWebAddress(QUrl(a.value.trimmed())))
            problems.append(pathProblem(QLatin1String(a.setting), a.value, QStringLiteral("not an http(s) address")));
    }
    // The image setting is tested in its resolved form, imageUrl, so an image path under a
    // host-less WWW location is reported; a blank one is reported as empty instead.
    if (layout.imagePath.trimmed().isEmpty())
        problems.append(pathProblem(QStringLiteral("Image URL"), layout.imagePath, QStringLiteral("empty")));
    else if (!isWebAddress(layout.imageUrl))
        problems.append(pathProblem(QStringLiteral("Image URL"), layout.imagePath,
            QStringLiteral("the pictures' addresses are not http(s) addresses")));
    return problems;
}

std::optional<SiteCheckReport> checkSite(
    const AppState& state, Interaction& ui, SiteTarget target, const std::function<bool()>& stopRequested)
{
    const std::optional<SiteLayout> layout = siteLayout(state, target);
    if (!layout) {
        ui.info(siteCheckCannotReadMessage);
        return std::nullopt;
    }
    BusyPointer busy(ui);
    ui.status(QStringLiteral("Checking Site"));
    SiteCheckReport report;
    report.www = target == SiteTarget::Www;
    report.startPage = layout->htmlDir + layout->startFile;
    try {
        SiteWalk walk(*layout); // reads the folders while the catalogue is read
        const CatalogSnapshot catalog = CatalogSnapshot::read(*state.catalogDb, layout->imageDir);
        // The callback returns false, which ends the walk, once stopRequested is set and says to
        // stop.
        const bool walked = walk.run(catalog, [&](int done, int found) {
            ui.progress(done, found);
            ui.pumpEvents();
            return !(stopRequested && stopRequested());
        });
        ui.progress(0, 0);
        // A stopped walk returns at once, with no problems and no catalogue or path checks.
        if (!walked) {
            report.stopped = true;
            ui.status(QStringLiteral("Site Check: stopped"));
            return report;
        }
        report.problems = std::move(walk.problems);
        report.outsideLinks = std::move(walk.outsideLinks);
        report.pagesReached = std::move(walk.pagesReached);
        appendCatalogProblems(
            report.problems, catalog, layout->imageDir, [&walk](const QString& path) { return walk.isFile(path); });
    } catch (const DatabaseError& error) {
        ui.info(siteCheckCannotReadMessage + u'\n' + error.text());
        return std::nullopt;
    }
    if (report.www)
        report.problems += wwwPathProblems(*layout);
    report.sort();
    const qsizetype n = report.problems.size();
    ui.status(n == 0 ? QStringLiteral("Site Check: no problems")
                     : QStringLiteral("Site Check: %1 problem%2").arg(n).arg(QLatin1String(n == 1 ? "" : "s")));
    return report;
}

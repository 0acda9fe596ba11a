#include "tools/SiteLayout.h"

#include "session/AppState.h"
#include "store/CompanyProfileRow.h"
#include "store/DatabaseError.h"
#include "text/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Stored folders may be relative to the program directory, which is the working directory while the program runs.
QString absoluteFolder(const QString& programDir, const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return withFinalSeparator(QDir::cleanPath(QDir(programDir).absoluteFilePath(folder)), u'/');
}

QUrl folderUrl(const QString& absoluteFolder)
{
    return QUrl::fromLocalFile(absoluteFolder.isEmpty() ? QStringLiteral("/") : absoluteFolder);
}

// Addresses the pages write relative to the host's root (an empty or "/shop" WWW location) resolve against a
// stand-in host, so that they still compare with each other.
const QUrl standInHost(QStringLiteral("http://site.invalid/"));

bool isBelow(const QUrl& address, const QUrl& folder)
{
    return address.scheme() == folder.scheme() && address.host() == folder.host() && address.port() == folder.port()
        && address.path().startsWith(folder.path());
}

// The cart script is "$cgirun.exe" below the cart path; a local site writes it as a bare name.
bool isCartScript(const QUrl& address, const QUrl& cart)
{
    const QString path = address.path();
    if (path.endsWith(QLatin1String("/$cgirun.exe")) || path == QLatin1String("$cgirun.exe"))
        return true;
    return !cart.isEmpty() && cart.isValid() && !cart.isRelative() && isBelow(address, cart);
}

// Letters, digits and "-._~" in steps divided by "/", none of them empty, "." or "..": such a path resolves by
// joining, and means as a file name what it says as an address.
bool isPlainPath(QStringView path)
{
    if (path.isEmpty())
        return false;
    qsizetype stepStart = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == u'/') {
            const QStringView step = path.sliced(stepStart, i - stepStart);
            if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
                return false;
            stepStart = i + 1;
            continue;
        }
        const char16_t c = path[i].unicode();
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'.' || c == u'_' || c == u'~';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

std::optional<SiteLayout> siteLayout(const AppState& state, SiteTarget target)
{
    if (!state.catalogDb)
        return std::nullopt;
    std::optional<Record> profile;
    try {
        profile = companyProfileRow(*state.catalogDb);
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
    if (!profile)
        return std::nullopt;
    const Record& p = *profile;
    SiteLayout layout;
    layout.target = target;
    layout.startFile = p.text(QStringLiteral("start file"));
    layout.imageDir = absoluteFolder(state.programDir, p.text(QStringLiteral("Local image path")));
    if (target == SiteTarget::Www) {
        layout.htmlDir = absoluteFolder(state.programDir, p.text(QStringLiteral("WWW HTML path")));
        layout.cgirunPath = p.text(QStringLiteral("cgirun path"));
        layout.cgirunUrl = QUrl(layout.cgirunPath);
        layout.scriptPath = p.text(QStringLiteral("script path"));
        layout.imagePath = p.text(QStringLiteral("image path"));
        // As the run writes them: the link prefix is the WWW location and "/", the image prefix adds the image path.
        const QString linkPrefix = p.text(QStringLiteral("WWW location")) + u'/';
        layout.siteUrl = standInHost.resolved(QUrl(linkPrefix));
        layout.imageUrl = standInHost.resolved(QUrl(linkPrefix + layout.imagePath));
        if (!layout.imageUrl.path().endsWith(u'/'))
            layout.imageUrl.setPath(layout.imageUrl.path() + u'/');
    } else {
        layout.htmlDir = absoluteFolder(state.programDir, p.text(QStringLiteral("Local HTML path")));
        layout.siteUrl = folderUrl(layout.htmlDir);
        layout.imageUrl = folderUrl(layout.imageDir);
    }
    return layout;
}

SiteLayout::Target SiteLayout::locate(const QUrl& address) const
{
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("file") && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {Place::Ignored, {}};
    if (isCartScript(address, cgirunUrl))
        return {Place::CartScript, {}};
    const QString path = address.path(QUrl::FullyDecoded);
    if (target == SiteTarget::Local || scheme == QLatin1String("file")) {
        if (scheme != QLatin1String("file"))
            return {Place::OtherHost, {}};
        const QString local = address.toLocalFile();
        if (target == SiteTarget::Www)
            return {Place::FileElsewhere, local};
        if (!imageDir.isEmpty() && QString(local + u'/').startsWith(imageDir))
            return {Place::ImageFile, local};
        if (!htmlDir.isEmpty() && QString(local + u'/').startsWith(htmlDir))
            return {Place::SitePage, local};
        return {Place::FileElsewhere, local};
    }
    const bool image = isBelow(address, imageUrl) && !imageDir.isEmpty();
    const bool page = isBelow(address, siteUrl) && !htmlDir.isEmpty();
    const Target asImage {Place::ImageFile, imageDir + path.mid(imageUrl.path(QUrl::FullyDecoded).size())};
    const Target asPage {Place::SitePage, htmlDir + path.mid(siteUrl.path(QUrl::FullyDecoded).size())};
    if (image && page) {
        // One address for both folders (an empty image URL, or the images inside the site on the host): the
        // folder that holds the file decides, else its kind.
        if (QFileInfo::exists(asImage.localPath))
            return asImage;
        if (QFileInfo::exists(asPage.localPath) || path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
            || path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            return asPage;
        return asImage;
    }
    if (image)
        return asImage;
    if (page)
        return asPage;
    return {Place::OtherHost, {}};
}

std::optional<SiteLayout::Target> SiteLayout::locatePlain(const QString& pageName, const QString& written) const
{
    if (target != SiteTarget::Local)
        return std::nullopt;
    const QLatin1String fileScheme("file:///");
    QString local;
    if (written.startsWith(fileScheme)) {
        if (!isPlainPath(QStringView(written).sliced(fileScheme.size())))
            return std::nullopt;
        local = written.mid(fileScheme.size() - 1);
    } else {
        if (!isPlainPath(written))
            return std::nullopt;
        local = htmlDir + pageName.left(pageName.lastIndexOf(u'/') + 1) + written;
    }
    // As locate: the image folder first, as it may lie inside the site's folder.
    if (!imageDir.isEmpty() && QString(local + u'/').startsWith(imageDir))
        return Target {Place::ImageFile, local};
    if (!htmlDir.isEmpty() && QString(local + u'/').startsWith(htmlDir))
        return Target {Place::SitePage, local};
    return std::nullopt;
}

QString SiteLayout::pageName(const QString& localPath) const
{
    return localPath.startsWith(htmlDir) ? localPath.mid(htmlDir.size()) : QString();
}

#include "tools/SiteWalk.h"

#include "tools/CatalogSnapshot.h"
#include "tools/PageParseQueue.h"

#include <QDir>
#include <QFileInfo>
#include <future>

namespace {

// The editors' page preview writes its scratch page into the local site's folder; it is no page of the site.
const QString previewScratchPage = QStringLiteral("temp.htm");

// Addresses that resolve once per folder are kept up to this many; beyond, the store starts again (a large site
// names most pictures once, and what the pages share is worked out again at once).
constexpr std::size_t keptResolutions = 20000;

SiteProblem linkProblem(SiteProblemKind kind, const QString& page, const QString& address, const QString& file,
    const SiteSubject& subject, const QString& detail)
{
    SiteProblem p;
    p.kind = kind;
    p.page = page;
    p.address = address;
    p.file = file;
    p.subject = subject;
    p.detail = detail;
    return p;
}

std::string_view view(QByteArrayView bytes)
{
    return {bytes.data(), std::size_t(bytes.size())};
}

} // namespace

bool isHtmlPage(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

SiteWalk::SiteWalk(const SiteLayout& layout)
    : m_layout(layout)
{
    // The folders that hold most of what the pages name are read on other threads at once, while the catalogue is
    // read and the first pages are parsed. The thumbnails are in the image folder's "thumbs" folder.
    for (const QString& folder :
        {layout.htmlDir, layout.imageDir, QString(layout.imageDir + QStringLiteral("thumbs/"))}) {
        if (folder.size() > 1 && !m_listingsAhead.contains(folder))
            m_listingsAhead.emplace(folder, std::async(std::launch::async, listFolder, folder));
    }
}

SiteWalk::~SiteWalk() = default;

const FolderListing& SiteWalk::listing(const QString& folder)
{
    const auto found = m_folders.constFind(folder);
    if (found != m_folders.cend())
        return *found;
    const auto ahead = m_listingsAhead.find(folder);
    if (ahead == m_listingsAhead.end())
        return *m_folders.emplace(folder, listFolder(folder));
    FolderListing names = ahead->second.get();
    m_listingsAhead.erase(ahead);
    return *m_folders.emplace(folder, std::move(names));
}

SiteWalk::FileState SiteWalk::state(const QString& localPath)
{
    const qsizetype slash = localPath.lastIndexOf(u'/');
    if (slash < 0)
        return FileState::Missing;
    if (slash == localPath.size() - 1 || localPath.endsWith(QLatin1String("/.")))
        return QFileInfo(localPath).isDir() ? FileState::Folder : FileState::Missing;
    const FolderListing& sizes = listing(localPath.left(slash + 1));
    const auto found = sizes.find(localPath.mid(slash + 1).toStdString());
    if (found == sizes.cend())
        return FileState::Missing;
    return found->second < 0 ? FileState::Folder : found->second == 0 ? FileState::Empty : FileState::Present;
}

int SiteWalk::queue(const QString& pageName)
{
    const auto found = m_pageIds.constFind(pageName);
    if (found != m_pageIds.cend())
        return *found;
    const int id = int(m_pages.size());
    m_pages.append(pageName);
    m_pageIds.insert(pageName, id);
    m_parser->add(pageName);
    return id;
}

bool SiteWalk::run(const CatalogSnapshot& catalog, const std::function<bool(int, int)>& between)
{
    m_catalog = &catalog;
    m_parser = std::make_unique<PageParseQueue>(m_layout.htmlDir);
    const QString start = m_layout.htmlDir + m_layout.startFile;
    if (m_layout.startFile.isEmpty() || state(start) != FileState::Present) {
        const bool empty = state(start) == FileState::Empty;
        problems.append(linkProblem(empty ? SiteProblemKind::EmptyFile : SiteProblemKind::MissingFile, QString(),
            m_layout.startFile, start, {SiteSubject::HomePage, {}},
            m_layout.startFile.isEmpty() ? QStringLiteral("no start file is set") : QStringLiteral("the start page")));
    } else {
        queue(m_layout.startFile);
    }
    // What a page names is taken in the order the pages were found, while the next pages are read and parsed on
    // other threads (the parse is most of the work).
    constexpr int pagesBetweenEvents = 64;
    for (int i = 0; i < m_pages.size(); ++i) {
        if (between && i % pagesBetweenEvents == 0 && !between(i, int(m_pages.size()))) {
            m_parser.reset();
            return false;
        }
        take(i, m_parser->take(i));
    }
    m_parser.reset();
    pagesReached = m_pages;
    addUnreachablePages();
    return true;
}

SiteWalk::Resolution SiteWalk::resolve(const QString& pageName, QUrl& pageUrl, const QString& url)
{
    Resolution r;
    r.url = url;
    if (url.isEmpty() || url.startsWith(u'#'))
        return r;
    r.ofThePage = url.startsWith(u'?');
    QUrl address;
    const std::optional<SiteLayout::Target> plain = m_layout.locatePlain(pageName, url);
    if (!plain) {
        if (pageUrl.isEmpty())
            pageUrl = m_layout.pageUrl(pageName);
        address = pageUrl.resolved(QUrl(url));
    }
    const SiteLayout::Target target = plain ? *plain : m_layout.locate(address);
    switch (target.place) {
    case SiteLayout::Place::Ignored:
    case SiteLayout::Place::CartScript:
        return r;
    case SiteLayout::Place::OtherHost:
        r.outcome = Resolution::Outside;
        r.address = address.toString();
        return r;
    case SiteLayout::Place::FileElsewhere:
        if (m_layout.target == SiteTarget::Www) {
            r.outcome = Resolution::FileInWww;
            r.path = target.localPath;
        } else {
            r.outcome = Resolution::Outside;
            r.address = address.toString();
        }
        return r;
    case SiteLayout::Place::SitePage:
    case SiteLayout::Place::ImageFile:
        break;
    }
    r.outcome = Resolution::File;
    r.path = plain ? target.localPath : QDir::cleanPath(target.localPath);
    r.page = target.place == SiteLayout::Place::SitePage && isHtmlPage(r.path);
    // A page already reached is there; a file first named here is looked up.
    r.state = r.page && m_pageIds.contains(m_layout.pageName(r.path)) ? FileState::Present : state(r.path);
    if (r.page && r.state == FileState::Present)
        queue(m_layout.pageName(r.path));
    if (r.state == FileState::Present) {
        // Nothing about it is reported: only the outcome is kept.
        r.url.clear();
        r.path.clear();
    }
    return r;
}

void SiteWalk::take(int page, const PageLinks& parsed)
{
    const QString pageName = m_pages[page];
    const QString folder = pageName.left(pageName.lastIndexOf(u'/') + 1);
    Resolutions& known = m_resolved[folder];
    QUrl pageUrl; // worked out for the first address not yet known
    for (const PageLinks::Link& link : parsed.links) {
        const QByteArrayView written = parsed.url(link);
        auto found = known.find(view(written));
        Resolution once;
        Resolution* r = nullptr;
        if (found != known.end()) {
            r = &found->second;
        } else {
            once = resolve(pageName, pageUrl, QString::fromUtf8(written).trimmed());
            if (once.ofThePage) {
                r = &once;
            } else {
                if (known.size() >= keptResolutions)
                    known.clear();
                r = &known.emplace(std::string(view(written)), std::move(once)).first->second;
            }
        }
        switch (r->outcome) {
        case Resolution::Skip:
            continue;
        case Resolution::Outside:
            if (r->lastPage != page)
                outsideLinks.append({pageName, r->address});
            r->lastPage = page;
            continue;
        case Resolution::FileInWww:
            problems.append(linkProblem(SiteProblemKind::FileLinkInWww, pageName, r->url, r->path,
                subjectOf(pageName, QString::fromUtf8(parsed.enclosing(link)).trimmed()),
                QStringLiteral("works on this computer only")));
            continue;
        case Resolution::File:
            break;
        }
        if (r->state == FileState::Present)
            continue;
        if (r->state == FileState::Folder && !link.picture)
            continue; // a link to a folder: the host shows its index page
        const SiteProblemKind kind
            = r->state == FileState::Empty ? SiteProblemKind::EmptyFile : SiteProblemKind::MissingFile;
        const QString detail = r->state == FileState::Folder ? QStringLiteral("names a folder, not a file")
            : r->state == FileState::Empty                   ? QStringLiteral("the file is empty")
                                                             : QStringLiteral("the file is not there");
        problems.append(linkProblem(kind, pageName, r->url, r->path,
            subjectOf(pageName, QString::fromUtf8(parsed.enclosing(link)).trimmed()), detail));
    }
}

SiteSubject SiteWalk::subjectOf(const QString& pageName, const QString& enclosingHref) const
{
    // A picture inside a link stands for what the link leads to: a thumbnail for its item, a category's picture
    // for the category.
    if (!enclosingHref.isEmpty()) {
        const SiteLayout::Target target = m_layout.locate(m_layout.pageUrl(pageName).resolved(QUrl(enclosingHref)));
        if (target.place == SiteLayout::Place::SitePage) {
            const SiteSubject s
                = m_catalog->subjectOfPage(m_layout.pageName(QDir::cleanPath(target.localPath)), m_layout.startFile);
            if (s.kind == SiteSubject::Item || s.kind == SiteSubject::Category)
                return s;
        }
    }
    return m_catalog->subjectOfPage(pageName, m_layout.startFile);
}

void SiteWalk::addUnreachablePages()
{
    if (m_layout.htmlDir.isEmpty())
        return;
    for (const auto& [file, size] : listing(m_layout.htmlDir)) {
        const QString name = QString::fromStdString(file);
        if (size < 0 || !isHtmlPage(name) || name == previewScratchPage || m_pageIds.contains(name))
            continue;
        problems.append(linkProblem(SiteProblemKind::UnreachablePage, name, QString(), m_layout.htmlDir + name,
            m_catalog->subjectOfPage(name, m_layout.startFile), QStringLiteral("no link leads to it")));
    }
}

bool SiteWalk::isFile(const QString& localPath)
{
    const FileState s = state(localPath);
    return s == FileState::Present || s == FileState::Empty;
}

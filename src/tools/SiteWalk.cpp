#include "tools/SiteWalk.h"

#include "tools/CatalogSnapshot.h"
#include "tools/HtmlLinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstring>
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

// The addresses of a page as parsed, packed into one buffer (the raw bytes as written).
struct SiteWalk::ParsedPage
{
    struct Link
    {
        qsizetype url, urlSize, enclosing, enclosingSize;
        bool picture; // a picture or a background: a folder in its place is a broken picture
    };
    int page = -1;
    QByteArray text;
    std::vector<Link> links;

    QByteArrayView url(const Link& l) const { return QByteArrayView(text).sliced(l.url, l.urlSize); }
    QByteArrayView enclosing(const Link& l) const { return QByteArrayView(text).sliced(l.enclosing, l.enclosingSize); }
};

SiteWalk::SiteWalk(const SiteLayout& layout, const CatalogSnapshot& catalog)
    : m_layout(layout)
    , m_catalog(catalog)
{ }

const SiteWalk::Listing& SiteWalk::listing(const QString& folder)
{
    const auto found = m_folders.constFind(folder);
    if (found != m_folders.cend())
        return *found;
    Listing names;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        names.emplace(info.fileName().toStdString(), info.isDir() ? -1 : info.size());
    }
    return *m_folders.insert(folder, std::move(names));
}

SiteWalk::FileState SiteWalk::state(const QString& localPath)
{
    const qsizetype slash = localPath.lastIndexOf(u'/');
    if (slash < 0)
        return FileState::Missing;
    if (slash == localPath.size() - 1 || localPath.endsWith(QLatin1String("/.")))
        return QFileInfo(localPath).isDir() ? FileState::Folder : FileState::Missing;
    const Listing& sizes = listing(localPath.left(slash + 1));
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
    return id;
}

bool SiteWalk::run(const std::function<bool(int, int)>& between)
{
    const QString start = m_layout.htmlDir + m_layout.startFile;
    if (m_layout.startFile.isEmpty() || state(start) != FileState::Present) {
        const bool empty = state(start) == FileState::Empty;
        problems.append(linkProblem(empty ? SiteProblemKind::EmptyFile : SiteProblemKind::MissingFile, QString(),
            m_layout.startFile, start, {SiteSubject::HomePage, {}},
            m_layout.startFile.isEmpty() ? QStringLiteral("no start file is set") : QStringLiteral("the start page")));
    } else {
        queue(m_layout.startFile);
    }
    // Pages are read and parsed in batches on two threads (the parse is most of the work); what they name is
    // then taken in order on this one, so the report does not depend on the threads.
    constexpr int batch = 64;
    HtmlLinkReader readers[2];
    for (int i = 0; i < m_pages.size();) {
        if (between && !between(i, int(m_pages.size())))
            return false;
        const int count = std::min(batch, int(m_pages.size()) - i);
        std::vector<ParsedPage> parsed(static_cast<std::size_t>(count));
        std::atomic<int> next {0};
        const auto work = [&](HtmlLinkReader& reader) {
            for (int k = next++; k < count; k = next++)
                parsed[std::size_t(k)] = parse(i + k, reader);
        };
        auto second = std::async(std::launch::async, work, std::ref(readers[1]));
        work(readers[0]);
        second.get();
        for (const ParsedPage& page : parsed)
            take(page);
        i += count;
    }
    pagesReached = m_pages;
    addUnreachablePages();
    return true;
}

SiteWalk::ParsedPage SiteWalk::parse(int page, HtmlLinkReader& reader) const
{
    ParsedPage parsed;
    parsed.page = page;
    QFile file(m_layout.htmlDir + m_pages[page]);
    if (!file.open(QIODevice::ReadOnly))
        return parsed;
    const QByteArray html = file.readAll();
    file.close();
    reader.read(html, [&parsed](const HtmlLinkView& link) {
        const bool picture = std::strcmp(link.attribute, "background") == 0
            || (std::strcmp(link.attribute, "src") == 0 && !link.frame);
        const qsizetype url = parsed.text.size();
        parsed.text.append(link.url);
        const qsizetype enclosing = parsed.text.size();
        parsed.text.append(link.enclosingHref);
        parsed.links.push_back({url, link.url.size(), enclosing, link.enclosingHref.size(), picture});
    });
    return parsed;
}

SiteWalk::Resolution SiteWalk::resolve(const QString& pageName, const QString& url)
{
    Resolution r;
    r.url = url;
    if (url.isEmpty() || url.startsWith(u'#'))
        return r;
    r.ofThePage = url.startsWith(u'?');
    const QUrl address = m_layout.pageUrl(pageName).resolved(QUrl(url));
    const SiteLayout::Target target = m_layout.locate(address);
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
    r.path = QDir::cleanPath(target.localPath);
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

void SiteWalk::take(const ParsedPage& parsed)
{
    const QString pageName = m_pages[parsed.page];
    const QString folder = pageName.left(pageName.lastIndexOf(u'/') + 1);
    Resolutions& known = m_resolved[folder];
    for (const ParsedPage::Link& link : parsed.links) {
        const QByteArrayView written = parsed.url(link);
        auto found = known.find(view(written));
        Resolution once;
        Resolution* r = nullptr;
        if (found != known.end()) {
            r = &found->second;
        } else {
            once = resolve(pageName, QString::fromUtf8(written).trimmed());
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
            if (r->lastPage != parsed.page)
                outsideLinks.append({pageName, r->address});
            r->lastPage = parsed.page;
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
                = m_catalog.subjectOfPage(m_layout.pageName(QDir::cleanPath(target.localPath)), m_layout.startFile);
            if (s.kind == SiteSubject::Item || s.kind == SiteSubject::Category)
                return s;
        }
    }
    return m_catalog.subjectOfPage(pageName, m_layout.startFile);
}

void SiteWalk::addUnreachablePages()
{
    if (m_layout.htmlDir.isEmpty())
        return;
    const QDir dir(m_layout.htmlDir);
    const QStringList names = dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files);
    for (const QString& name : names) {
        if (name == previewScratchPage || m_pageIds.contains(name))
            continue;
        problems.append(linkProblem(SiteProblemKind::UnreachablePage, name, QString(), m_layout.htmlDir + name,
            m_catalog.subjectOfPage(name, m_layout.startFile), QStringLiteral("no link leads to it")));
    }
}

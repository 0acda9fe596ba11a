#include "tools/SiteWalk.h"

#include "tools/CatalogSnapshot.h"
#include "tools/HtmlLinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <future>
#include <vector>

namespace {

// The editors' page preview writes its scratch page into the local site's folder; it is no page of the site.
const QString previewScratchPage = QStringLiteral("temp.htm");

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

bool isPicture(const HtmlLink& link)
{
    return link.attribute == QLatin1String("background")
        || (link.attribute == QLatin1String("src") && link.tag != QLatin1String("frame")
            && link.tag != QLatin1String("iframe"));
}

} // namespace

bool isHtmlPage(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

SiteWalk::SiteWalk(const SiteLayout& layout, const CatalogSnapshot& catalog)
    : m_layout(layout)
    , m_catalog(catalog)
{ }

const QHash<QString, qint64>& SiteWalk::listing(const QString& folder)
{
    const auto found = m_folders.constFind(folder);
    if (found != m_folders.cend())
        return *found;
    QHash<QString, qint64> names;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        names.insert(info.fileName(), info.isDir() ? -1 : info.size());
    }
    return *m_folders.insert(folder, names);
}

SiteWalk::FileState SiteWalk::state(const QString& localPath)
{
    const qsizetype slash = localPath.lastIndexOf(u'/');
    if (slash < 0)
        return FileState::Missing;
    if (slash == localPath.size() - 1 || localPath.endsWith(QLatin1String("/.")))
        return QFileInfo(localPath).isDir() ? FileState::Folder : FileState::Missing;
    const QHash<QString, qint64>& names = listing(localPath.left(slash + 1));
    const auto found = names.constFind(localPath.mid(slash + 1));
    if (found == names.cend())
        return FileState::Missing;
    return *found < 0 ? FileState::Folder : *found == 0 ? FileState::Empty : FileState::Present;
}

void SiteWalk::run(const std::function<bool(int, int)>& between)
{
    const QString start = m_layout.htmlDir + m_layout.startFile;
    if (m_layout.startFile.isEmpty() || state(start) != FileState::Present) {
        const bool empty = state(start) == FileState::Empty;
        problems.append(linkProblem(empty ? SiteProblemKind::EmptyFile : SiteProblemKind::MissingFile, QString(),
            m_layout.startFile, start, {SiteSubject::HomePage, {}},
            m_layout.startFile.isEmpty() ? QStringLiteral("no start file is set") : QStringLiteral("the start page")));
    } else {
        m_queued.insert(start);
        m_queue.append(start);
    }
    // Pages are read and parsed in batches on two threads (the parse is most of the work); what they name is
    // then taken in order on this one, so the report does not depend on the threads.
    constexpr qsizetype batch = 256;
    for (qsizetype i = 0; i < m_queue.size();) {
        if (between && !between(int(i), int(m_queue.size())))
            return;
        const QStringList pages = m_queue.mid(i, batch);
        std::vector<ParsedPage> parsed(std::size_t(pages.size()));
        const qsizetype half = pages.size() / 2;
        auto second = std::async(std::launch::async, [&] {
            for (qsizetype k = half; k < pages.size(); ++k)
                parsed[std::size_t(k)] = parse(pages[k]);
        });
        for (qsizetype k = 0; k < half; ++k)
            parsed[std::size_t(k)] = parse(pages[k]);
        second.get();
        for (const ParsedPage& page : parsed)
            take(page);
        i += pages.size();
    }
    for (const QString& page : std::as_const(m_queue))
        pagesReached.append(m_layout.pageName(page));
    addUnreachablePages();
}

SiteWalk::ParsedPage SiteWalk::parse(const QString& localPath) const
{
    ParsedPage parsed;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return parsed;
    const QByteArray html = file.readAll();
    file.close();
    parsed.pageName = m_layout.pageName(localPath);
    parsed.pageUrl = m_layout.pageUrl(parsed.pageName);
    for (HtmlLink& link : htmlLinks(html)) {
        if (link.url.startsWith(u'#'))
            continue;
        ResolvedLink resolved;
        resolved.address = parsed.pageUrl.resolved(QUrl(link.url));
        resolved.target = m_layout.locate(resolved.address);
        if (resolved.target.place == SiteLayout::Place::Ignored
            || resolved.target.place == SiteLayout::Place::CartScript)
            continue;
        resolved.link = std::move(link);
        parsed.links.append(std::move(resolved));
    }
    return parsed;
}

void SiteWalk::take(const ParsedPage& parsed)
{
    const QString& pageName = parsed.pageName;
    const QUrl& pageUrl = parsed.pageUrl;
    for (const ResolvedLink& resolved : parsed.links) {
        const HtmlLink& link = resolved.link;
        const QUrl& address = resolved.address;
        const SiteLayout::Target& target = resolved.target;
        switch (target.place) {
        case SiteLayout::Place::Ignored:
        case SiteLayout::Place::CartScript:
            continue;
        case SiteLayout::Place::OtherHost:
            outsideLinks.append({pageName, address.toString()});
            continue;
        case SiteLayout::Place::FileElsewhere:
            if (m_layout.target == SiteTarget::Www) {
                problems.append(linkProblem(SiteProblemKind::FileLinkInWww, pageName, link.url, target.localPath,
                    subjectOf(pageName, link.enclosingHref, pageUrl), QStringLiteral("works on this computer only")));
            } else {
                outsideLinks.append({pageName, address.toString()});
            }
            continue;
        case SiteLayout::Place::SitePage:
        case SiteLayout::Place::ImageFile:
            break;
        }
        const QString path = QDir::cleanPath(target.localPath);
        const bool page = target.place == SiteLayout::Place::SitePage && isHtmlPage(path);
        if (page && m_queued.contains(path))
            continue;
        const FileState s = state(path);
        if (s == FileState::Present) {
            if (page) {
                m_queued.insert(path);
                m_queue.append(path);
            }
            continue;
        }
        if (s == FileState::Folder && !isPicture(link))
            continue; // a link to a folder: the host shows its index page
        const SiteProblemKind kind = s == FileState::Empty ? SiteProblemKind::EmptyFile : SiteProblemKind::MissingFile;
        const QString detail = s == FileState::Folder ? QStringLiteral("names a folder, not a file")
            : s == FileState::Empty                   ? QStringLiteral("the file is empty")
                                                      : QStringLiteral("the file is not there");
        problems.append(
            linkProblem(kind, pageName, link.url, path, subjectOf(pageName, link.enclosingHref, pageUrl), detail));
    }
}

SiteSubject SiteWalk::subjectOf(const QString& pageName, const QString& enclosingHref, const QUrl& pageUrl) const
{
    // A picture inside a link stands for what the link leads to: a thumbnail for its item, a category's picture
    // for the category.
    if (!enclosingHref.isEmpty()) {
        const SiteLayout::Target target = m_layout.locate(pageUrl.resolved(QUrl(enclosingHref)));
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
        if (name == previewScratchPage || m_queued.contains(m_layout.htmlDir + name))
            continue;
        problems.append(linkProblem(SiteProblemKind::UnreachablePage, name, QString(), m_layout.htmlDir + name,
            m_catalog.subjectOfPage(name, m_layout.startFile), QStringLiteral("no link leads to it")));
    }
}

#pragma once

#include "tools/HtmlLinks.h"
#include "tools/SiteLayout.h"
#include "tools/SiteProblem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

struct CatalogSnapshot;

// Walks a generated site as a browser would: from the start page through every frame, link, form and refresh line
// to the pages of the site, checking that every file of the site or its image folders that a page names is there
// and not empty. Addresses resolve against the page's own address. Other hosts and files elsewhere are listed,
// the cart script is passed over; nothing is fetched from the network.
class SiteWalk
{
public:
    SiteWalk(const SiteLayout& layout, const CatalogSnapshot& catalog);

    // Walks the site. `between`, when given, is called every few pages with the pages walked and the pages found so
    // far (for progress and window events); false from it ends the walk early.
    void run(const std::function<bool(int walked, int found)>& between = {});

    QList<SiteProblem> problems; // missing and empty files, file:// links of a WWW site, unreachable pages
    QList<OutsideLink> outsideLinks;
    QStringList pagesReached; // page names

private:
    enum class FileState { Missing, Empty, Folder, Present };
    // Read from one listing per folder: a large site names every picture and thumbnail, and names alone are small.
    FileState state(const QString& localPath);
    const QHash<QString, qint64>& listing(const QString& folder);
    struct ResolvedLink
    {
        HtmlLink link;
        QUrl address; // resolved against the page
        SiteLayout::Target target;
    };
    struct ParsedPage
    {
        QString pageName;
        QUrl pageUrl;
        QList<ResolvedLink> links; // those that name a file or another host
    };
    // Reads and parses one page; touches nothing of the walk's, so pages are parsed on several threads at once.
    ParsedPage parse(const QString& localPath) const;
    // Checks what the page names and queues the pages it reaches.
    void take(const ParsedPage& parsed);
    void addUnreachablePages();
    SiteSubject subjectOf(const QString& pageName, const QString& enclosingHref, const QUrl& pageUrl) const;

    const SiteLayout& m_layout;
    const CatalogSnapshot& m_catalog;
    QHash<QString, QHash<QString, qint64>> m_folders; // folder -> file name -> size, -1 for a folder
    QSet<QString> m_queued; // local paths of pages reached
    QStringList m_queue;
};

// HTML pages are walked into; other files are only checked.
bool isHtmlPage(const QString& path);

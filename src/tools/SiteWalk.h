#pragma once

#include "tools/FolderListing.h"
#include "tools/SiteLayout.h"
#include "tools/SiteProblem.h"

#include <QHash>
#include <QString>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct CatalogSnapshot;
struct PageLinks;
class PageParseQueue;

// Walks a generated site as a browser would: from the start page through every frame, link, form and refresh line
// to the pages of the site, checking that every file of the site or its image folders that a page names is there
// and not empty. Addresses resolve against the page's own address. Other hosts and files elsewhere are listed,
// the cart script is passed over; nothing is fetched from the network.
class SiteWalk
{
public:
    // Starts reading the site's folders on other threads.
    explicit SiteWalk(const SiteLayout& layout);
    ~SiteWalk();

    // Walks the site. `between`, when given, is called every few pages with the pages walked and the pages found so
    // far (for progress and window events); false from it ends the walk early, and run returns false: what was
    // found until then is no account of the site.
    // The catalogue tells which category or item a page shows.
    bool run(const CatalogSnapshot& catalog, const std::function<bool(int walked, int found)>& between = {});

    QList<SiteProblem> problems; // missing and empty files, file:// links of a WWW site, unreachable pages
    QList<OutsideLink> outsideLinks; // one per page and address
    QStringList pagesReached; // page names

    // Whether the file is there (empty or not), from the listings the walk reads.
    bool isFile(const QString& localPath);

private:
    enum class FileState : quint8 { Missing, Empty, Folder, Present };
    // Read from one listing per folder.
    FileState state(const QString& localPath);
    const FolderListing& listing(const QString& folder);

    // What an address written on a page comes to. The pages of a site write the same addresses over and over (the
    // tool bar, the style, the cart), so each is worked out once for the pages of a folder.
    struct Resolution
    {
        enum Outcome : quint8 { Skip, Outside, FileInWww, File } outcome = Skip;
        FileState state = FileState::Missing;
        bool page = false; // a page of the site: walked into when it is there
        bool ofThePage = false; // "?query": resolves against the page itself, so it is not kept
        int lastPage = -1; // the page it was last listed as an outside link for
        QString url; // as written, blanks trimmed: kept for what is reported only
        QString address; // resolved: for an outside link
        QString path; // the local file, for a problem
    };
    // Checks what the page names and queues the pages it reaches.
    void take(int page, const PageLinks& parsed);
    // pageUrl: the page's address, worked out when first needed.
    Resolution resolve(const QString& pageName, QUrl& pageUrl, const QString& url);
    int queue(const QString& pageName);
    void addUnreachablePages();
    SiteSubject subjectOf(const QString& pageName, const QString& enclosingHref) const;

    const SiteLayout& m_layout;
    const CatalogSnapshot* m_catalog = nullptr; // while the walk runs
    QHash<QString, FolderListing> m_folders;
    std::map<QString, std::future<FolderListing>> m_listingsAhead; // being read
    QStringList m_pages; // names of the pages reached, in the order found: the walk's queue
    QHash<QString, int> m_pageIds;
    std::unique_ptr<PageParseQueue> m_parser; // while the walk runs

    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    using Resolutions = std::unordered_map<std::string, Resolution, KeyHash, std::equal_to<>>;
    QHash<QString, Resolutions> m_resolved; // page folder -> address as written -> what it comes to
};

// HTML pages are walked into; other files are only checked.
bool isHtmlPage(const QString& path);

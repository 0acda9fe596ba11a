#pragma once

#include <QList>
#include <QString>

// The kinds of problem the site check reports, in the order the report groups them.
enum class SiteProblemKind {
    MissingFile, // a link, picture, frame or form names a file of the site or its image folders that is not there
    EmptyFile, // ... that is there but empty
    FileLinkInWww, // an absolute file:// address in a site for the host
    WwwPath, // a WWW run whose cart path, image URL or scripts path is empty or no http(s) address
    UnreachablePage, // a page of the site that no walk from the start page reaches
    CategoryOutsideTree, // a category whose parent no longer exists (or that is its own ancestor)
    ItemOutsideTree, // an item of a category that is not in the tree
    EmptyCategory, // neither items nor sub-categories
    NoPrice,
    PriceNotPositive,
    SaleAboveRetail,
    NoPicture, // an item that has a page but no picture
};

inline constexpr SiteProblemKind allSiteProblemKinds[]
    = {SiteProblemKind::MissingFile, SiteProblemKind::EmptyFile, SiteProblemKind::FileLinkInWww,
        SiteProblemKind::WwwPath, SiteProblemKind::UnreachablePage, SiteProblemKind::CategoryOutsideTree,
        SiteProblemKind::ItemOutsideTree, SiteProblemKind::EmptyCategory, SiteProblemKind::NoPrice,
        SiteProblemKind::PriceNotPositive, SiteProblemKind::SaleAboveRetail, SiteProblemKind::NoPicture};

// The group's heading in the list and the text report.
QString siteProblemTitle(SiteProblemKind kind);
// The stable name scripts read in the JSON report, e.g. "missing-file".
QString siteProblemKey(SiteProblemKind kind);
// Missing and empty files and pages no link reaches: what would go to the host broken.
bool isSiteFileProblem(SiteProblemKind kind);

// What a problem comes from in the catalogue, so the window can open it in its editor.
struct SiteSubject
{
    enum Kind { None, HomePage, Category, Item };
    Kind kind = None;
    QString name; // the category's name or the item's number

    bool operator==(const SiteSubject&) const = default;
};

struct SiteProblem
{
    SiteProblemKind kind = SiteProblemKind::MissingFile;
    QString page; // the page it was found on (a file name of the site), or empty
    QString address; // the address as the page writes it, or the setting's value
    QString file; // the local file it names, for missing and empty files
    SiteSubject subject;
    QString detail; // what is wrong, for a reader

    bool operator==(const SiteProblem&) const = default;
};

// A report of a large site holds a problem per item: the lists grow in place.
Q_DECLARE_TYPEINFO(SiteSubject, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(SiteProblem, Q_RELOCATABLE_TYPE);

// A link that leaves the site: listed, never fetched.
struct OutsideLink
{
    QString page;
    QString address;
};

Q_DECLARE_TYPEINFO(OutsideLink, Q_RELOCATABLE_TYPE);

struct SiteCheckReport
{
    QList<SiteProblem> problems; // sorted: by kind, then page, address, subject
    QList<OutsideLink> outsideLinks; // sorted, one per page and address
    QStringList pagesReached; // file names of the site's pages the walk reached, sorted
    QString startPage; // the start page's local path
    bool www = false;
    bool stopped = false; // STOP ended the walk: nothing is reported, as a part would pass for the whole

    bool clean() const { return !stopped && problems.isEmpty(); }
    int count(SiteProblemKind kind) const;
    // Missing or empty files or unreachable pages: what "Catalog Transmissions" asks about.
    bool hasFileProblems() const;
    void sort();
};

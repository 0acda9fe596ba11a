/*
 * Gives each problem kind its heading and report key from one table, and puts a site check report
 * in order. The sort orders problems by kind, then page, address and subject name, comparing names
 * so that runs of digits count as numbers, and keeps the order found among entries that tie. It
 * sorts the positions, then moves each entry once into place and drops any problem equal in every
 * field to the one before it. Outside links are ordered by address, then page, and made one per
 * pair; reached pages get the same number-aware order.
 */
#include "tools/SiteProblem.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

struct KindNames
{
    SiteProblemKind kind;
    const char* title;
    const char* key;
};

constexpr KindNames kindNames[] = {
    {SiteProblemKind::MissingFile, "Missing files", "missing-file"},
    {SiteProblemKind::EmptyFile, "Empty files", "empty-file"},
    {SiteProblemKind::FileLinkInWww, "file:// links in the WWW site", "file-link-in-www"},
    {SiteProblemKind::WwwPath, "WWW paths that are no web addresses", "www-path"},
    {SiteProblemKind::UnreachablePage, "Pages no link reaches", "unreachable-page"},
    {SiteProblemKind::CategoryOutsideTree, "Categories outside the tree", "category-outside-tree"},
    {SiteProblemKind::ItemOutsideTree, "Items outside the tree", "item-outside-tree"},
    {SiteProblemKind::EmptyCategory, "Categories without items or sub-categories", "empty-category"},
    {SiteProblemKind::NoPrice, "Items without a price", "no-price"},
    {SiteProblemKind::PriceNotPositive, "Items with a price of 0 or below", "price-not-positive"},
    {SiteProblemKind::SaleAboveRetail, "Items whose sale price is above the retail price", "sale-above-retail"},
    {SiteProblemKind::NoPicture, "Items without a picture", "no-picture"},
};

const KindNames& namesOf(SiteProblemKind kind)
{
    for (const KindNames& names : kindNames) {
        if (names.kind == kind)
            return names;
    }
    // A kind not in the table gets the names of the first entry.
    return kindNames[0];
}

} // namespace

QString siteProblemTitle(SiteProblemKind kind)
{
    return QLatin1String(namesOf(kind).title);
}

QString siteProblemKey(SiteProblemKind kind)
{
    return QLatin1String(namesOf(kind).key);
}

bool isSiteFileProblem(SiteProblemKind kind)
{
    return kind == SiteProblemKind::MissingFile || kind == SiteProblemKind::EmptyFile
        || kind == SiteProblemKind::UnreachablePage;
}

int SiteCheckReport::count(SiteProblemKind kind) const
{
    return int(
        std::count_if(problems.cbegin(), problems.cend(), [kind](const SiteProblem& p) { return p.kind == kind; }));
}

bool SiteCheckReport::hasFileProblems() const
{
    return std::any_of(
        problems.cbegin(), problems.cend(), [](const SiteProblem& p) { return isSiteFileProblem(p.kind); });
}

namespace {

// Page names sort as a reader expects: item2.htm before item10.htm.
bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Two runs of digits are compared as numbers without converting them. For "item2.htm"
        // against "item10.htm" the runs are "2" and "10"; the shorter run is the smaller number,
        // so item2 comes first. Runs of equal length compare digit by digit.
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QStringView na = QStringView(a).sliced(i, ei - i);
            const QStringView nb = QStringView(b).sliced(j, ej - j);
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (const int c = na.compare(nb); c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // Reached when one name runs out: the one with fewer characters left sorts first, so a prefix
    // precedes the longer name, and equal names give false.
    return a.size() - i < b.size() - j;
}

// Puts list[i] = old list[order[i]] for every i, moving each entry once: a large report is not copied.
template <typename List> void permute(List& list, const std::vector<qsizetype>& order)
{
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        // Follows one cycle of the order, holding its first entry aside. With order {2,0,1}: old 0
        // is held, slot 0 takes old 2, slot 2 takes old 1, then the cycle returns to its start and
        // slot 1 takes the held entry, giving {old2, old0, old1}.
        auto held = std::move(list[qsizetype(start)]);
        std::size_t at = start;
        for (;;) {
            placed[at] = true;
            const auto from = std::size_t(order[at]);
            if (from == start) {
                list[qsizetype(at)] = std::move(held);
                break;
            }
            list[qsizetype(at)] = std::move(list[qsizetype(from)]);
            at = from;
        }
    }
}

} // namespace

void SiteCheckReport::sort()
{
    // Sorted through their positions: a sort of the entries themselves would take a buffer as large as the list.
    const auto less = [](const SiteProblem& a, const SiteProblem& b) {
        if (a.kind != b.kind)
            return int(a.kind) < int(b.kind);
        if (a.page != b.page)
            return naturalLess(a.page, b.page);
        if (a.address != b.address)
            return naturalLess(a.address, b.address);
        return naturalLess(a.subject.name, b.subject.name);
    };
    std::vector<qsizetype> order(std::size_t(problems.size()));
    std::iota(order.begin(), order.end(), 0);
    const QList<SiteProblem>& found = problems;
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (less(found[a], found[b]))
            return true;
        // Breaking ties by position makes the sort stable even though std::sort is not.
        return !less(found[b], found[a]) && a < b; // as found, among equals
    });
    permute(problems, order);
    // Only neighbours are compared, so two identical problems separated by one that ties on the
    // sort fields but differs in file or detail both stay.
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    std::sort(outsideLinks.begin(), outsideLinks.end(), [](const OutsideLink& a, const OutsideLink& b) {
        // Addresses compare by plain character order, and only pages use the number-aware order.
        return a.address != b.address ? a.address < b.address : naturalLess(a.page, b.page);
    });
    outsideLinks.erase(
        std::unique(outsideLinks.begin(), outsideLinks.end(),
            [](const OutsideLink& a, const OutsideLink& b) { return a.address == b.address && a.page == b.page; }),
        outsideLinks.end());
    std::sort(pagesReached.begin(), pagesReached.end(), naturalLess);
}

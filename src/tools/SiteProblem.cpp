#include "tools/SiteProblem.h"

#include <algorithm>

QString siteProblemTitle(SiteProblemKind kind)
{
    switch (kind) {
    case SiteProblemKind::MissingFile:
        return QStringLiteral("Missing files");
    case SiteProblemKind::EmptyFile:
        return QStringLiteral("Empty files");
    case SiteProblemKind::FileLinkInWww:
        return QStringLiteral("file:// links in the WWW site");
    case SiteProblemKind::WwwPath:
        return QStringLiteral("WWW paths that are no web addresses");
    case SiteProblemKind::UnreachablePage:
        return QStringLiteral("Pages no link reaches");
    case SiteProblemKind::CategoryOutsideTree:
        return QStringLiteral("Categories outside the tree");
    case SiteProblemKind::ItemOutsideTree:
        return QStringLiteral("Items outside the tree");
    case SiteProblemKind::EmptyCategory:
        return QStringLiteral("Categories without items or sub-categories");
    case SiteProblemKind::NoPrice:
        return QStringLiteral("Items without a price");
    case SiteProblemKind::PriceNotPositive:
        return QStringLiteral("Items with a price of 0 or below");
    case SiteProblemKind::SaleAboveRetail:
        return QStringLiteral("Items whose sale price is above the retail price");
    case SiteProblemKind::NoPicture:
        return QStringLiteral("Items without a picture");
    }
    return {};
}

QString siteProblemKey(SiteProblemKind kind)
{
    switch (kind) {
    case SiteProblemKind::MissingFile:
        return QStringLiteral("missing-file");
    case SiteProblemKind::EmptyFile:
        return QStringLiteral("empty-file");
    case SiteProblemKind::FileLinkInWww:
        return QStringLiteral("file-link-in-www");
    case SiteProblemKind::WwwPath:
        return QStringLiteral("www-path");
    case SiteProblemKind::UnreachablePage:
        return QStringLiteral("unreachable-page");
    case SiteProblemKind::CategoryOutsideTree:
        return QStringLiteral("category-outside-tree");
    case SiteProblemKind::ItemOutsideTree:
        return QStringLiteral("item-outside-tree");
    case SiteProblemKind::EmptyCategory:
        return QStringLiteral("empty-category");
    case SiteProblemKind::NoPrice:
        return QStringLiteral("no-price");
    case SiteProblemKind::PriceNotPositive:
        return QStringLiteral("price-not-positive");
    case SiteProblemKind::SaleAboveRetail:
        return QStringLiteral("sale-above-retail");
    case SiteProblemKind::NoPicture:
        return QStringLiteral("no-picture");
    }
    return {};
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
    return a.size() - i < b.size() - j;
}

} // namespace

void SiteCheckReport::sort()
{
    std::stable_sort(problems.begin(), problems.end(), [](const SiteProblem& a, const SiteProblem& b) {
        if (a.kind != b.kind)
            return int(a.kind) < int(b.kind);
        if (a.page != b.page)
            return naturalLess(a.page, b.page);
        if (a.address != b.address)
            return naturalLess(a.address, b.address);
        return naturalLess(a.subject.name, b.subject.name);
    });
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    std::sort(outsideLinks.begin(), outsideLinks.end(), [](const OutsideLink& a, const OutsideLink& b) {
        return a.address != b.address ? a.address < b.address : naturalLess(a.page, b.page);
    });
    outsideLinks.erase(
        std::unique(outsideLinks.begin(), outsideLinks.end(),
            [](const OutsideLink& a, const OutsideLink& b) { return a.address == b.address && a.page == b.page; }),
        outsideLinks.end());
    std::sort(pagesReached.begin(), pagesReached.end(), naturalLess);
}

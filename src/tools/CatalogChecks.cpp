/*
 * Checks a catalogue snapshot against the tree the site is built from and appends one SiteProblem
 * per finding. It first indexes categories by parent and name and counts the items in each
 * category, all folded with engineFold. It then reports what categoriesInTree does not reach,
 * empty categories, price faults, and missing pictures of items that have a page.
 */
#include "tools/CatalogChecks.h"

#include "generator/SiteRows.h"
#include "tools/CatalogSnapshot.h"

#include <QHash>
#include <QSet>

namespace {

SiteProblem categoryProblem(SiteProblemKind kind, const QString& name, const QString& detail)
{
    SiteProblem p;
    p.kind = kind;
    p.subject = {SiteSubject::Category, name};
    p.detail = detail;
    return p;
}

SiteProblem itemProblem(SiteProblemKind kind, const CheckedItem& item, const QString& detail)
{
    SiteProblem p;
    p.kind = kind;
    // Only an item with a page gets a page name, taken from its pointer: pointer 7 gives
    // "item7.htm".
    p.page = item.hasPage ? QStringLiteral("item%1.htm").arg(item.pointer) : QString();
    p.subject = {SiteSubject::Item, item.number};
    p.detail = detail;
    return p;
}

QString money(double value)
{
    // Two decimals, so 3 is shown as "3.00".
    return QString::number(value, 'f', 2);
}

} // namespace

void appendCatalogProblems(QList<SiteProblem>& problems, const CatalogSnapshot& catalog, const QString& imageDir,
    const std::function<bool(const QString& path)>& isFile)
{
    const QList<CheckedCategory>& categories = catalog.categories;

    QHash<QString, QList<int>> children; // folded parent name -> category rows
    QHash<QString, int> itemCount; // folded category name -> items
    // Only membership is used below: it tells a parent that is a category from a name that no
    // category has.
    QHash<QString, int> byName; // folded name -> first row
    QList<QPair<QString, QString>> namesAndParents;
    for (int i = 0; i < categories.size(); ++i) {
        // Folding puts "Tools" and "tools" in one bucket. A top-level parent such as "NONE"
        // becomes a key too.
        children[engineFold(categories[i].parent)].append(i);
        byName.insert(engineFold(categories[i].name), i);
        namesAndParents.append({categories[i].name, categories[i].parent});
    }
    for (const CheckedItem& item : catalog.items)
        ++itemCount[engineFold(item.category)];
    // The tree's own reach: what lies outside it has no pages.
    const QSet<QString> shown = categoriesInTree(namesAndParents);

    for (const CheckedCategory& c : categories) {
        const QString folded = engineFold(c.name);
        if (!shown.contains(folded)) {
            // A parent that exists but is unreached gets different wording from a parent that no
            // category has.
            const QString detail = byName.contains(engineFold(c.parent))
                ? QStringLiteral("its parent \"%1\" is not in the tree").arg(c.parent)
                : QStringLiteral("its parent \"%1\" is no category").arg(c.parent);
            problems.append(categoryProblem(SiteProblemKind::CategoryOutsideTree, c.name, detail));
        }
        // A category is empty only with neither child categories nor items. A category outside the
        // tree can also get this problem.
        if (children.value(folded).isEmpty() && itemCount.value(folded) == 0)
            problems.append(categoryProblem(SiteProblemKind::EmptyCategory, c.name, QStringLiteral("no items")));
    }

    for (const CheckedItem& item : catalog.items) {
        if (!shown.contains(engineFold(item.category))) {
            const QString detail = byName.contains(engineFold(item.category))
                ? QStringLiteral("its category \"%1\" is not in the tree").arg(item.category)
                : QStringLiteral("its category \"%1\" is no category").arg(item.category);
            problems.append(itemProblem(SiteProblemKind::ItemOutsideTree, item, detail));
        }
        if (!item.hasSalePrice) {
            problems.append(itemProblem(SiteProblemKind::NoPrice, item, QStringLiteral("no sale price")));
        } else {
            const double sale = item.salePrice;
            // Zero and negative prices are one problem. Sale above retail is only checked when
            // retail is positive, so an empty or zero retail never raises it.
            if (sale <= 0)
                problems.append(
                    itemProblem(SiteProblemKind::PriceNotPositive, item, QStringLiteral("sale price ") + money(sale)));
            else if (item.hasRetail && item.retail > 0 && sale > item.retail)
                problems.append(itemProblem(SiteProblemKind::SaleAboveRetail, item,
                    QStringLiteral("sale price %1, retail %2").arg(money(sale), money(item.retail))));
        }
        if (item.hasPage) {
            // The path is imageDir and the image name joined by plain concatenation, so imageDir
            // needs its final separator.
            if (item.image.isEmpty())
                problems.append(itemProblem(SiteProblemKind::NoPicture, item, QStringLiteral("no picture named")));
            else if (!isFile(imageDir + item.image))
                problems.append(itemProblem(
                    SiteProblemKind::NoPicture, item, QStringLiteral("the picture %1 is not there").arg(item.image)));
        }
    }
}

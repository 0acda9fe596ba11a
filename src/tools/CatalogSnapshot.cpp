/*
 * Reads both catalogue tables once, in stored order, into small records and works out which item
 * owns each itemN.htm page. read fills the categories and items, shares one string per category
 * name, and then assigns pages from the stored pointers. subjectOfPage maps a page file name back
 * to a category or item through those lists and itemOfPage, so it needs a snapshot made by read.
 */
#include "tools/CatalogSnapshot.h"

#include "generator/SiteRows.h"
#include "store/Database.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString textAt(const QSqlQuery& q, int column)
{
    const QVariant v = q.value(column);
    // A NULL reads as an empty string, so null and empty text are not told apart here.
    return v.isNull() ? QString() : v.toString();
}

// A number field: false when empty, as the editors leave it.
bool numberAt(const QSqlQuery& q, int column, double& value)
{
    const QVariant v = q.value(column);
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return false;
    value = v.toDouble();
    return true;
}

bool pictureOpens(const QString& imageDir, const QString& image)
{
    if (image.isEmpty() || imageDir.isEmpty())
        return false;
    const QFileInfo info(imageDir + image);
    return info.isFile() && info.isReadable();
}

} // namespace

CatalogSnapshot CatalogSnapshot::read(Database& db, const QString& imageDir)
{
    CatalogSnapshot s;
    QSqlQuery c = db.run(QStringLiteral("SELECT [category name], [parent category], [pointer] "
                                        "FROM [Categories] ORDER BY rowid"));
    // Each item's category is replaced by the equal string held here, so the items share its
    // storage.
    QHash<QString, QString> names; // one copy of each category name for all the items that name it
    while (c.next()) {
        s.categories.append({textAt(c, 0), textAt(c, 1), c.value(2).toInt()});
        names.insert(s.categories.back().name, s.categories.back().name);
    }
    throwIfReadFailed(c);

    QSqlQuery q = db.run(QStringLiteral("SELECT [item number], [category], [image], [sale price], [retail], [pointer] "
                                        "FROM [Items] ORDER BY rowid"));
    while (q.next()) {
        CheckedItem item;
        item.number = textAt(q, 0);
        item.category = textAt(q, 1);
        // The look-up is exact, not folded, so a name written in another case keeps its own copy.
        if (const auto known = names.constFind(item.category); known != names.cend())
            item.category = *known;
        item.image = textAt(q, 2);
        item.hasSalePrice = numberAt(q, 3, item.salePrice);
        item.hasRetail = numberAt(q, 4, item.retail);
        item.pointer = q.value(5).toInt();
        s.items.append(std::move(item));
    }
    throwIfReadFailed(q);
    s.items.squeeze();

    // Page 0: the candidates are the items holding 0 before the first one holding 1, leaving out the items outside
    // the tree, which the run gives no page.
    QList<QPair<QString, QString>> namesAndParents;
    for (const CheckedCategory& c : s.categories)
        namesAndParents.append({c.name, c.parent});
    const QSet<QString> inTree = categoriesInTree(namesAndParents);
    QList<int> zeros;
    // Worked example: pointers 0,0,1,0 make rows 0 and 1 the candidates; row 3 comes after the 1.
    for (int i = 0; i < s.items.size(); ++i) {
        if (s.items[i].pointer == 1)
            break;
        if (s.items[i].pointer == 0 && inTree.contains(engineFold(s.items[i].category)))
            zeros.append(i);
    }
    int first = -1;
    for (int i : zeros) {
        if (pictureOpens(imageDir, s.items[i].image)) {
            first = i;
            break;
        }
    }
    // With no candidate whose picture opens, the first candidate takes page 0. With no candidates
    // at all, no item gets page 0.
    if (first < 0 && !zeros.isEmpty())
        first = zeros.first();
    // Other pages: the first item holding the number (items deleted since the run leave gaps, items added since
    // hold 0).
    for (int i = 0; i < s.items.size(); ++i) {
        CheckedItem& item = s.items[i];
        const int page = i == first ? 0 : item.pointer;
        // The first holder of a number wins. Worked example: pointers 0,2,2, with row 0 given page
        // 0, give page 2 to row 1 and leave row 2 without a page.
        if ((i == first || page > 0) && !s.itemOfPage.contains(page)) {
            item.hasPage = true;
            s.itemOfPage.insert(page, i);
        }
    }
    return s;
}

SiteSubject CatalogSnapshot::subjectOfPage(const QString& pageName, const QString& startFile) const
{
    static const QRegularExpression numbered(QStringLiteral("^(subp|subi|sub|item)(\\d+)\\.htm$"));
    if (pageName == startFile || pageName == QLatin1String("goto.htm") || pageName == QLatin1String("home.htm")
        || pageName == QLatin1String("homebody.htm"))
        return {SiteSubject::HomePage, {}};
    const QRegularExpressionMatch m = numbered.match(pageName);
    if (!m.hasMatch())
        return {};
    bool ok = false;
    const int n = m.captured(2).toInt(&ok);
    if (!ok)
        return {};
    if (m.captured(1) == QLatin1String("item")) {
        const auto found = itemOfPage.constFind(n);
        return found == itemOfPage.cend() ? SiteSubject() : SiteSubject {SiteSubject::Item, items[*found].number};
    }
    // N indexes categories in stored order, not by their pointer. An N outside the list gives no
    // subject.
    return n < categories.size() ? SiteSubject {SiteSubject::Category, categories[n].name} : SiteSubject();
}

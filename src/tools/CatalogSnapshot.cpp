#include "tools/CatalogSnapshot.h"

#include "generator/SiteRows.h"
#include "store/Database.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString textAt(const QSqlQuery& q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString();
}

QVariant numberAt(const QSqlQuery& q, int column)
{
    const QVariant v = q.value(column);
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return v;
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
    QSqlQuery c = db.run(QStringLiteral("SELECT [category name], [parent category], [image], [page image], [pointer] "
                                        "FROM [Categories] ORDER BY rowid"));
    while (c.next())
        s.categories.append({textAt(c, 0), textAt(c, 1), textAt(c, 2), textAt(c, 3), c.value(4).toInt()});
    throwIfReadFailed(c);

    QSqlQuery q = db.run(QStringLiteral("SELECT [item number], [item name], [category], [image], [sale price], "
                                        "[retail], [pointer] FROM [Items] ORDER BY rowid"));
    while (q.next()) {
        s.items.append({textAt(q, 0), textAt(q, 1), textAt(q, 2), textAt(q, 3), numberAt(q, 4), numberAt(q, 5),
            q.value(6).toInt()});
    }
    throwIfReadFailed(q);

    // Page 0: the candidates are the items holding 0 before the first one holding 1, leaving out the items outside
    // the tree, which the run gives no page.
    QList<QPair<QString, QString>> namesAndParents;
    for (const CheckedCategory& c : s.categories)
        namesAndParents.append({c.name, c.parent});
    const QSet<QString> inTree = categoriesInTree(namesAndParents);
    QList<int> zeros;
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
    if (first < 0 && !zeros.isEmpty())
        first = zeros.first();
    // Other pages: the first item holding the number (items deleted since the run leave gaps, items added since
    // hold 0).
    for (int i = 0; i < s.items.size(); ++i) {
        CheckedItem& item = s.items[i];
        const int page = i == first ? 0 : item.pointer;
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
    return n < categories.size() ? SiteSubject {SiteSubject::Category, categories[n].name} : SiteSubject();
}

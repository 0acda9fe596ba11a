/*
 * Assigns the page file names of one run from the catalogue's `categories` and `items` tables and
 * keeps the lookups that page writers use. buildCategoryPages gives category row i the pages sub
 * i, subp i (or EMPTY when it has no description) and subi i. It then hands the rows to
 * setCategories, which indexes names, parents and tree membership and replaces EMPTY body pages.
 * buildItemPages numbers the eligible items with no gaps. Both methods write a row's `pointer`
 * back only when it differs from the stored value.
 */
#include "generator/PageMap.h"

#include "generator/SiteRows.h"
#include "session/AppState.h"

#include <QFileInfo>

namespace {

// Placeholder body page for a category without a description; resolveBodyPages replaces every one
// of them, so no row keeps it after setCategories.
const QString emptyMarker = QStringLiteral("EMPTY");
// The `parent category` value of a top-level category; parentIndex maps it to noParent.
const QString topLevel = QStringLiteral("NONE");

// For example, numbered("sub", 3) gives "sub3.htm".
QString numbered(const char* stem, int n)
{
    return QLatin1String(stem) + QString::number(n) + QStringLiteral(".htm");
}

// Only what the map needs of each item, in stored order.
struct ItemKey
{
    qint64 rowid;
    QString number;
    QString category;
    QString image;
    int pointer;
};

// Rows are ordered by rowid so that page numbers follow stored order; the read is checked by
// throwIfReadFailed after the loop.
QList<ItemKey> readItemKeys(Database& db)
{
    QSqlQuery q = db.run(
        QStringLiteral("SELECT rowid, [item number], [category], [image], [pointer] FROM [Items] ORDER BY rowid"));
    QList<ItemKey> keys;
    while (q.next())
        keys.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toInt()});
    throwIfReadFailed(q);
    return keys;
}

// Whether the picture is there to be read, found without opening it: a pipe named as a picture would hold the run.
bool imageReadable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

// The page number is the count of pages so far. Items A (eligible), B (not eligible) and C
// (eligible) get pointers 0, 0 and 1. An item without a page thus shares 0 with the first page,
// which itemHasPage tells apart by item number.
void PageMap::buildItemPages(AppState& state, bool includeItemsWithoutImages)
{
    m_itemPages.clear();
    m_itemRows.clear();
    const bool everyItem = includeItemsWithoutImages;
    const QString imageDir = state.paths.localImagePath;
    QList<QPair<QString, QString>> namesAndParents;
    for (const Category& c : readCategories(*state.catalogDb))
        namesAndParents.append({c.name, c.parent});
    const QSet<QString> inTree = categoriesInTree(namesAndParents);
    QList<PointerUpdate> updates;
    for (const ItemKey& item : readItemKeys(*state.catalogDb)) {
        int pointer = 0;
        // Category membership is tested on the engineFold key, as categoriesInTree stores it; the
        // image is checked only when everyItem is false.
        if (inTree.contains(engineFold(item.category)) && (everyItem || imageReadable(imageDir + item.image))) {
            pointer = itemPageCount();
            // A repeated item number still gets its own page, but itemPageFor keeps returning the
            // first one.
            const bool first = !m_itemRows.contains(item.number);
            m_itemPages.append({item.number, numbered("item", pointer)});
            if (first)
                m_itemRows.insert(item.number, pointer);
        }
        if (pointer != item.pointer)
            updates.append({item.rowid, pointer});
    }
    writePointers(*state.catalogDb, QStringLiteral("Items"), updates);
}

// Page numbers follow the category's row, so a row's sub, subp and subi pages share one number;
// the pointers are written before the rows are indexed.
void PageMap::buildCategoryPages(AppState& state)
{
    QList<CategoryPage> rows;
    QList<PointerUpdate> updates;
    const QList<Category> categories = readCategories(*state.catalogDb);
    rows.reserve(categories.size());
    for (const Category& c : categories) {
        const int i = int(rows.size());
        rows.append({c.name, numbered("sub", i), c.parent, c.description.isEmpty() ? emptyMarker : numbered("subp", i),
            numbered("subi", i)});
        if (c.pointer != i)
            updates.append({c.rowid, i});
    }
    writePointers(*state.catalogDb, QStringLiteral("Categories"), updates);
    setCategories(rows);
}

// Indexing must come first, because resolveBodyPages follows parents through m_categoryRows.
void PageMap::setCategories(const QList<CategoryPage>& unresolved)
{
    m_categoryPages = unresolved;
    indexCategories();
    resolveBodyPages();
}

// A repeated name keeps the row of its first occurrence, while every row's parent still goes into
// m_parents.
void PageMap::indexCategories()
{
    m_categoryRows.clear();
    m_parents.clear();
    QList<QPair<QString, QString>> namesAndParents;
    for (int i = 0; i < categoryCount(); ++i) {
        const CategoryPage& row = m_categoryPages[i];
        if (!m_categoryRows.contains(row.name))
            m_categoryRows.insert(row.name, i);
        m_parents.insert(row.parent);
        namesAndParents.append({row.name, row.parent});
    }
    m_inTree = categoriesInTree(namesAndParents);
}

bool PageMap::inTree(const QString& name) const
{
    return m_inTree.contains(engineFold(name));
}

// Take row 0 A (parent NONE, subp0.htm), row 1 B (parent A, EMPTY) and row 2 C (parent B, EMPTY).
// B takes subp0.htm. C then stops at B, which is already resolved, and takes subp0.htm too.
void PageMap::resolveBodyPages()
{
    for (int i = 0; i < categoryCount(); ++i) {
        if (m_categoryPages[i].bodyPage != emptyMarker)
            continue;
        // A parent that names no category, or a ring of parents, ends like a top-level category: each row is
        // visited at most once on the way up.
        QString body = QStringLiteral("homebody.htm");
        int p = parentIndex(i);
        for (int steps = 0; p >= 0 && p != i && steps < categoryCount(); ++steps) {
            if (m_categoryPages[p].bodyPage != emptyMarker) {
                body = m_categoryPages[p].bodyPage;
                break;
            }
            p = parentIndex(p);
        }
        m_categoryPages[i].bodyPage = body;
    }
}

// The top-level test comes first, so a category literally named NONE is never found as a parent.
int PageMap::parentIndex(int row) const
{
    const QString& parent = m_categoryPages.at(row).parent;
    if (parent == topLevel)
        return noParent;
    return m_categoryRows.value(parent, noParent);
}

// An unknown name gives notFound rather than an empty string.
QString PageMap::categoryPageFor(const QString& name) const
{
    const int row = categoryRow(name);
    return row < 0 ? notFound : m_categoryPages[row].framePage;
}

QString PageMap::itemPageFor(const QString& itemNumber) const
{
    const auto found = m_itemRows.constFind(itemNumber);
    return found == m_itemRows.cend() ? notFound : m_itemPages[*found].page;
}

// Comparing item numbers rejects pointer 0 of an item without a page, which would otherwise name
// the first item page.
bool PageMap::itemHasPage(int pointer, const QString& itemNumber) const
{
    return pointer >= 0 && pointer < itemPageCount() && m_itemPages[pointer].itemNumber == itemNumber;
}

#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

struct AppState;

struct CategoryPage
{
    QString name; // `category name`
    QString framePage; // "sub" i ".htm"
    QString parent; // `parent category`, "NONE" at the top level
    QString bodyPage; // "subp" i ".htm", an ancestor's body page, or "homebody.htm"
    QString listPage; // "subi" i ".htm"
};

struct ItemPage
{
    QString itemNumber;
    QString page; // "item" n ".htm"
};

// The page names of one run: built at its start, read by every page writer, kept until the next run. Names
// compare exactly, letter case included; when names repeat, the first row wins.
class PageMap
{
public:
    static constexpr int noParent = -9999;
    static inline const QString notFound = QStringLiteral("NOT FOUND");

    const QList<CategoryPage>& categoryPages() const { return m_categoryPages; }
    const QList<ItemPage>& itemPages() const { return m_itemPages; }
    int categoryCount() const { return int(m_categoryPages.size()); }
    int itemPageCount() const { return int(m_itemPages.size()); }

    // One item page per eligible `items` row in stored order; every row's `pointer` is set to its page number,
    // or 0 without a page. An item is eligible when its category is in the tree and, without
    // includeItemsWithoutImages, its picture can be opened below the local image path of the "Paths" page.
    void buildItemPages(AppState& state, bool includeItemsWithoutImages);
    // One row per `categories` row in stored order, `pointer` set to the row number, body pages resolved.
    void buildCategoryPages(AppState& state);
    // Fills the category part from rows given directly, as for a preview; rows whose bodyPage is "EMPTY" (no
    // description) take the body page of their nearest described ancestor, or "homebody.htm".
    void setCategories(const QList<CategoryPage>& unresolved);

    // The parent's row, or noParent for "NONE" and for a parent that names no category.
    int parentIndex(int row) const;
    QString categoryPageFor(const QString& name) const;
    QString itemPageFor(const QString& itemNumber) const;
    // The row of the first category of that exact name, or -1.
    int categoryRow(const QString& name) const { return m_categoryRows.value(name, -1); }
    bool hasSubCategories(const QString& name) const { return m_parents.contains(name); }
    // Whether the catalogue tree shows the category (categoriesInTree): the run writes no pages for the others.
    bool inTree(const QString& name) const;
    // True when itemPages row `pointer` holds itemNumber: the test for "this item has a page".
    bool itemHasPage(int pointer, const QString& itemNumber) const;

private:
    void indexCategories();
    void resolveBodyPages();

    QList<CategoryPage> m_categoryPages;
    QList<ItemPage> m_itemPages;
    QHash<QString, int> m_categoryRows;
    QHash<QString, int> m_itemRows;
    QSet<QString> m_parents; // every `parent` value
    QSet<QString> m_inTree; // engineFold keys
};

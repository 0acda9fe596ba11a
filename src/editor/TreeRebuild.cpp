#include "editor/TreeRebuild.h"

#include "app/AppState.h"
#include "app/BusyPointer.h"
#include "app/Interaction.h"
#include "app/SettingsPage.h"
#include "editor/CatalogTree.h"
#include "editor/TreeFilter.h"
#include "store/Database.h"

#include <QSet>
#include <vector>

namespace {

const QString topLevelParent = QStringLiteral("NONE");

struct CategoryRow
{
    qint64 rowid = 0;
    QString name;
    QString parent;
};

class TreeBuilder
{
public:
    TreeBuilder(Database& db, CatalogTree& tree, const TreeFilter* filter, const QString& localImageFolder)
        : m_db(db)
        , m_tree(tree)
        , m_filter(filter)
        , m_imageFolder(localImageFolder)
    { }

    // False when the catalogue has no categories: the tree keeps the home row alone.
    bool build();

private:
    void prepare();
    void enter(const CategoryRow& category, int level);
    QList<CategoryRow> subCategoriesOf(const QString& name);
    void addItems(const QString& category, int parentLevel);
    bool shown(const QSqlQuery& item) const;

    Database& m_db;
    CatalogTree& m_tree;
    const TreeFilter* m_filter;
    QString m_imageFolder;
    QSqlQuery m_children;
    QSqlQuery m_items;
    bool m_testValue = false; // the filter names a field
    bool m_valueColumn = false; // ... and the items query reads it
    QSet<qint64> m_placed;

    struct Frame
    {
        QString name;
        int level;
        QList<CategoryRow> children;
        qsizetype next = 0;
    };
    std::vector<Frame> m_path; // the categories being walked, outermost first
};

bool TreeBuilder::build()
{
    m_tree.appendRow(homeRowText, 1);
    QSqlQuery any = m_db.run(QStringLiteral("SELECT 1 FROM \"Categories\" LIMIT 1"));
    if (!any.next())
        return false;
    prepare();

    QList<CategoryRow> tops;
    QSqlQuery all = m_db.run(QStringLiteral("SELECT rowid, \"category name\", \"parent category\" FROM \"Categories\" "
                                            "ORDER BY \"category name\" COLLATE NOCASE, rowid"));
    while (all.next()) {
        if (all.value(2).toString() == topLevelParent)
            tops.append({all.value(0).toLongLong(), all.value(1).toString(), topLevelParent});
    }
    for (const CategoryRow& top : tops) {
        if (m_placed.contains(top.rowid))
            continue;
        enter(top, 2);
        // Depth first without recursion, so that a deep chain of categories cannot exhaust the stack.
        while (!m_path.empty()) {
            Frame& frame = m_path.back();
            if (frame.next < frame.children.size()) {
                const CategoryRow child = frame.children[frame.next++];
                if (!m_placed.contains(child.rowid))
                    enter(child, frame.level + 1);
                continue;
            }
            addItems(frame.name, frame.level);
            m_path.pop_back();
        }
    }
    m_tree.setExpanded(0, true);
    return true;
}

void TreeBuilder::prepare()
{
    m_children = m_db.prepare(QStringLiteral("SELECT rowid, \"category name\", \"parent category\" FROM \"Categories\" "
                                             "WHERE \"parent category\" = ? ORDER BY rowid"));
    QString columns = QStringLiteral("\"item number\", \"item name\"");
    if (m_filter && m_filter->noImage)
        columns += QStringLiteral(", \"image\"");
    if (m_filter) {
        const QStringList itemsColumns = m_db.columnsOf(QStringLiteral("Items"));
        const QString field = filterFieldOf(*m_filter, itemsColumns);
        m_testValue = !field.isEmpty();
        m_valueColumn = m_testValue && itemsColumns.contains(field);
        if (m_valueColumn)
            columns += QStringLiteral(", ") + quoteIdentifier(field);
    }
    m_items = m_db.prepare(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"Items\" WHERE \"category\" = ? ORDER BY rowid"));
}

void TreeBuilder::enter(const CategoryRow& category, int level)
{
    m_tree.appendRow(category.name, level);
    m_placed.insert(category.rowid);
    m_path.push_back({category.name, level, subCategoriesOf(category.name)});
}

QList<CategoryRow> TreeBuilder::subCategoriesOf(const QString& name)
{
    m_db.execPrepared(m_children, {name});
    QList<CategoryRow> children;
    while (m_children.next()) {
        // The parents index ignores letter case, so a category named "None" would find every top-level category
        // (and itself) among its children; those have their own place at the top.
        const QString parent = m_children.value(2).toString();
        if (parent == topLevelParent)
            continue;
        children.append({m_children.value(0).toLongLong(), m_children.value(1).toString(), parent});
    }
    m_children.finish();
    return children;
}

void TreeBuilder::addItems(const QString& category, int parentLevel)
{
    m_db.execPrepared(m_items, {category});
    while (m_items.next()) {
        if (!shown(m_items))
            continue;
        const QString number = m_items.value(0).toString();
        m_tree.appendItemRow(number + QStringLiteral(" - ") + m_items.value(1).toString(), parentLevel + 1, number);
    }
    m_items.finish();
}

bool TreeBuilder::shown(const QSqlQuery& item) const
{
    if (!m_filter)
        return true;
    int column = 2;
    if (m_filter->noImage) {
        if (imageFileOpens(m_imageFolder, item.value(column).toString()))
            return false;
        ++column;
    }
    if (m_testValue && !valuePasses(*m_filter, m_valueColumn ? item.value(column) : QVariant()))
        return false;
    return true;
}

} // namespace

void refreshTree(AppState& state, Interaction& ui, CatalogTree& tree, const TreeFilter* filter,
    const std::function<void(int page)>& showPage)
{
    bool switchPage = false;
    QString failure;
    {
        BusyPointer busy(ui);
        tree.clear();
        if (state.catalogDb) {
            TreeBuilder builder(*state.catalogDb, tree, filter, state.paths.localImagePath);
            try {
                switchPage = builder.build();
            } catch (const DatabaseError& error) {
                failure = error.text();
            }
        } else {
            tree.appendRow(homeRowText, 1);
        }
        tree.finishRebuild();
    }
    if (!failure.isEmpty()) {
        ui.info(failure);
        return;
    }
    if (switchPage && showPage)
        showPage(ItemsCatsPage);
}

/*
 * Rebuilds the catalogue tree from the database in one pass. TreeBuilder appends the home row,
 * walks every category reachable from the top-level ones depth first, and gives each category its
 * sub-categories and then its items; then it gathers what that walk missed under a single outside
 * row. The children and items queries are prepared once and rerun for each category, each finished
 * after reading. m_placed records every category already appended, so one reached twice appears
 * once. refreshTree wraps the build in a busy pointer and reports a DatabaseError through the
 * interaction.
 */
#include "editor/TreeRebuild.h"

#include "editor/CatalogTree.h"
#include "editor/TreeFilter.h"
#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"
#include "store/Database.h"

#include <QSet>
#include <vector>

namespace {

// Compared in C++, so only this exact spelling marks a top-level category.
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
    // Must run before any walk: walk, enter and addItems use the statements it prepares.
    void prepare();
    // The category at level with everything below it, depth first.
    void walk(const CategoryRow& top, int level);
    void enter(const CategoryRow& category, int level);
    QList<CategoryRow> subCategoriesOf(const QString& name);
    void addItems(QSqlQuery& items, const QVariant& category, int parentLevel);
    bool shown(const QSqlQuery& item) const;
    // Under the outside row: what the walk from the top did not reach.
    void addOutside(const QList<CategoryRow>& byName);
    void openOutside();

    Database& m_db;
    CatalogTree& m_tree;
    const TreeFilter* m_filter;
    QString m_imageFolder;
    QSqlQuery m_children;
    QSqlQuery m_items;
    // Used for items with a null category, which "= ?" never matches.
    QSqlQuery m_itemsWithoutCategory;
    // openOutside looks at these two flags, so the outside row is appended at most once, only
    // after the main walk, and only when something goes under it.
    bool m_outsidePhase = false; // the rows now added go below the outside row
    bool m_outsideOpen = false;
    bool m_testValue = false; // the filter names a field
    bool m_valueColumn = false; // ... and the items query reads it
    // Rowids of the categories already appended; a repeated name or a ring of parents leads back
    // to these, and they are skipped.
    QSet<qint64> m_placed;

    struct Frame
    {
        QString name;
        int level;
        QList<CategoryRow> children;
        // Index of the next child to visit; the category's items are added once it reaches the end
        // of children.
        qsizetype next = 0;
    };
    std::vector<Frame> m_path; // the categories being walked, outermost first
};

bool TreeBuilder::build()
{
    // The home row sits at level 1, top-level categories at 2.
    m_tree.appendRow(homeRowText, 1);
    prepare();
    QList<CategoryRow> byName;
    // Name order ignores letter case; rowid orders equal names.
    QSqlQuery all = m_db.run(QStringLiteral("SELECT rowid, \"category name\", \"parent category\" FROM \"Categories\" "
                                            "ORDER BY \"category name\" COLLATE NOCASE, rowid"));
    while (all.next())
        byName.append({all.value(0).toLongLong(), all.value(1).toString(), all.value(2).toString()});
    for (const CategoryRow& top : byName) {
        if (top.parent == topLevelParent && !m_placed.contains(top.rowid))
            walk(top, 2);
    }
    if (!byName.isEmpty())
        m_tree.setExpanded(0, true);
    addOutside(byName);
    return !byName.isEmpty();
}

// Example: top A with children B and C, and D under B, gives A(2), B(3), D(4), D's items(5), B's
// items(4), C(3), C's items(4), A's items(3).
void TreeBuilder::walk(const CategoryRow& top, int level)
{
    enter(top, level);
    // Depth first without recursion, so that a deep chain of categories cannot exhaust the stack.
    while (!m_path.empty()) {
        // This reference is not used after enter, whose push_back may move the vector's elements.
        Frame& frame = m_path.back();
        if (frame.next < frame.children.size()) {
            // Copied before enter, which may move the frame that holds it.
            const CategoryRow child = frame.children[frame.next++];
            // Two categories sharing a name find the same children; only the first walk places
            // them.
            if (!m_placed.contains(child.rowid))
                enter(child, frame.level + 1);
            continue;
        }
        // Items come after all of the category's sub-categories, one level deeper than it.
        addItems(m_items, frame.name, frame.level);
        m_path.pop_back();
    }
}

void TreeBuilder::addOutside(const QList<CategoryRow>& byName)
{
    // From here on openOutside acts.
    m_outsidePhase = true;
    // First the categories whose parent is no category (the engine's comparison, as the walk's), then whatever a
    // ring of parents keeps from the top; both in name order.
    QSet<qint64> parentless;
    // A null parent also counts, since "=" never matches null.
    QSqlQuery roots = m_db.run(
        QStringLiteral("SELECT c.rowid FROM \"Categories\" AS c WHERE NOT EXISTS "
                       "(SELECT 1 FROM \"Categories\" AS p WHERE p.\"category name\" = c.\"parent category\")"));
    while (roots.next())
        parentless.insert(roots.value(0).toLongLong());
    // Example: X's parent is Y and Y's parent is X; neither is top-level nor parentless, so only
    // the second pass walks X, the first of them by name, and reaches Y beneath it.
    for (const bool ringsToo : {false, true}) {
        for (const CategoryRow& c : byName) {
            if (!m_placed.contains(c.rowid) && (ringsToo || parentless.contains(c.rowid))) {
                openOutside();
                walk(c, 2);
            }
        }
    }
    // Then the items whose category is no category, by that category's name.
    QSqlQuery lost = m_db.run(
        QStringLiteral("SELECT k FROM (SELECT DISTINCT \"category\" AS k FROM \"Items\") WHERE NOT EXISTS "
                       "(SELECT 1 FROM \"Categories\" AS c WHERE c.\"category name\" = k) ORDER BY k COLLATE NOCASE"));
    // The list is read in full and its query finished before any items query runs.
    QVariantList categories;
    while (lost.next())
        categories.append(lost.value(0));
    lost.finish();
    for (const QVariant& category : categories) {
        // A null category goes through the IS NULL query; either way the items land at level 2.
        if (category.isNull())
            addItems(m_itemsWithoutCategory, QVariant(), 1);
        else
            addItems(m_items, category, 1);
    }
}

void TreeBuilder::openOutside()
{
    if (!m_outsidePhase || m_outsideOpen)
        return;
    m_outsideOpen = true;
    m_tree.appendOutsideRow();
}

void TreeBuilder::prepare()
{
    m_children = m_db.prepare(QStringLiteral("SELECT rowid, \"category name\", \"parent category\" FROM \"Categories\" "
                                             "WHERE \"parent category\" = ? ORDER BY rowid"));
    QString columns = QStringLiteral("\"item number\", \"item name\"");
    // Column order: number, name, then image when noImage is set, then the tested field; shown
    // reads by these positions.
    if (m_filter && m_filter->noImage)
        columns += QStringLiteral(", \"image\"");
    if (m_filter) {
        const QStringList itemsColumns = m_db.columnsOf(QStringLiteral("Items"));
        const QString field = filterFieldOf(*m_filter, itemsColumns);
        m_testValue = !field.isEmpty();
        // A field named but not a column leaves m_testValue set and m_valueColumn clear, so the
        // value tested is null.
        m_valueColumn = m_testValue && itemsColumns.contains(field);
        if (m_valueColumn)
            columns += QStringLiteral(", ") + quoteIdentifier(field);
    }
    m_items = m_db.prepare(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"Items\" WHERE \"category\" = ? ORDER BY rowid"));
    m_itemsWithoutCategory = m_db.prepare(QStringLiteral("SELECT ") + columns
        + QStringLiteral(" FROM \"Items\" WHERE \"category\" IS NULL ORDER BY rowid"));
}

void TreeBuilder::enter(const CategoryRow& category, int level)
{
    m_tree.appendRow(category.name, level);
    m_placed.insert(category.rowid);
    // subCategoriesOf runs now, so each category costs one children query.
    m_path.push_back({category.name, level, subCategoriesOf(category.name)});
}

QList<CategoryRow> TreeBuilder::subCategoriesOf(const QString& name)
{
    // Matches by the parent's name, not its rowid.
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
    // Finished so the same statement can run again for the next category.
    m_children.finish();
    return children;
}

void TreeBuilder::addItems(QSqlQuery& items, const QVariant& category, int parentLevel)
{
    // The IS NULL statement has no placeholder, so nothing is bound.
    if (category.isNull())
        m_db.execPrepared(items, {});
    else
        m_db.execPrepared(items, {category});
    while (items.next()) {
        if (!shown(items))
            continue;
        // An item hidden by the filter does not open the outside row.
        openOutside();
        const QString number = items.value(0).toString();
        // Shown as "number - name"; the item number is kept beside the row.
        m_tree.appendItemRow(number + QStringLiteral(" - ") + items.value(1).toString(), parentLevel + 1, number);
    }
    items.finish();
}

bool TreeBuilder::shown(const QSqlQuery& item) const
{
    if (!m_filter)
        return true;
    // Example: with noImage and a tested field, the image is column 2 and the value column 3;
    // without noImage the value is column 2.
    int column = 2;
    if (m_filter->noImage) {
        // An item whose image file opens is hidden under the no-image test.
        if (imageFileOpens(m_imageFolder, item.value(column).toString()))
            return false;
        ++column;
    }
    if (m_testValue && !valuePasses(*m_filter, m_valueColumn ? item.value(column) : QVariant()))
        return false;
    return true;
}

} // namespace

void refreshTree(AppState& state, Interaction& ui, CatalogTree& tree, const TreeFilter* filter)
{
    bool switchPage = false;
    QString failure;
    {
        // The busy pointer's scope ends before the message, so it is gone while the user reads it.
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
            // With no catalogue open the tree holds just the home row.
            tree.appendRow(homeRowText, 1);
        }
        tree.finishRebuild();
    }
    if (!failure.isEmpty()) {
        ui.info(failure);
        return;
    }
    if (switchPage)
        state.showSettingsPage(ItemsCatsPage);
}

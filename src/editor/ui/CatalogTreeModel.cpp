/*
 * Presents CatalogTree's flat, level-numbered rows as a one-column Qt tree model. rebuildStructure
 * derives each row's parent, its place among its siblings and its child list from the levels.
 * Every model index carries its tree row number as internal id, so index, parent and data find
 * rows directly. The tree's aboutToRebuild and rebuilt signals bracket one model reset, with the
 * structure recomputed between them.
 */
#include "editor/ui/CatalogTreeModel.h"

#include "editor/CatalogTree.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

CatalogTreeModel::CatalogTreeModel(CatalogTree& tree, QObject* parent)
    : QAbstractItemModel(parent)
    , m_tree(tree)
    , m_leafIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
    , m_defaultIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
    , m_outsideIcon(QApplication::style()->standardIcon(QStyle::SP_TrashIcon))
{
    connect(&m_tree, &CatalogTree::aboutToRebuild, this, [this] { beginResetModel(); });
    connect(&m_tree, &CatalogTree::rebuilt, this, [this] {
        rebuildStructure();
        endResetModel();
    });
    rebuildStructure();
}

void CatalogTreeModel::rebuildStructure()
{
    // Example: levels 1, 2, 3, 2, 1 give row 1 parent 0, row 2 parent 1, row 3 parent 0 at
    // position 1, and row 4 at the top at position 1.
    const int count = m_tree.rowCount();
    m_parent.assign(std::size_t(count), -1);
    m_position.assign(std::size_t(count), 0);
    m_children.assign(std::size_t(count), {});
    m_top.clear();
    std::vector<int> open; // the rows whose children may still follow, innermost last
    for (int row = 0; row < count; ++row) {
        const int level = m_tree.level(row);
        // A row at the same level or above closes the open rows that deep, so it becomes their
        // sibling, not their child.
        while (!open.empty() && m_tree.level(open.back()) >= level)
            open.pop_back();
        std::vector<int>& siblings = open.empty() ? m_top : m_children[std::size_t(open.back())];
        m_parent[std::size_t(row)] = open.empty() ? -1 : open.back();
        m_position[std::size_t(row)] = int(siblings.size());
        siblings.push_back(row);
        open.push_back(row);
    }
}

const std::vector<int>& CatalogTreeModel::childrenOf(int row) const
{
    return row < 0 ? m_top : m_children[std::size_t(row)];
}

QModelIndex CatalogTreeModel::indexOfRow(int row) const
{
    if (row < 0 || row >= int(m_parent.size()))
        return {};
    // The index's row is the position among siblings; its internal id is the tree row.
    return createIndex(m_position[std::size_t(row)], 0, quintptr(row));
}

int CatalogTreeModel::rowOf(const QModelIndex& index) const
{
    // Indexes of another model give -1.
    if (!index.isValid() || index.model() != this)
        return -1;
    return int(index.internalId());
}

QModelIndex CatalogTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 exists, at any depth.
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const std::vector<int>& children = childrenOf(rowOf(parent));
    if (row >= int(children.size()))
        return {};
    return createIndex(row, 0, quintptr(children[std::size_t(row)]));
}

QModelIndex CatalogTreeModel::parent(const QModelIndex& child) const
{
    const int row = rowOf(child);
    if (row < 0)
        return {};
    // A top row's parent of -1 gives the invalid index.
    return indexOfRow(m_parent[std::size_t(row)]);
}

int CatalogTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childrenOf(rowOf(parent)).size());
}

int CatalogTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CatalogTreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant CatalogTreeModel::data(const QModelIndex& index, int role) const
{
    const int row = rowOf(index);
    if (row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_tree.text(row);
    case Qt::DecorationRole:
        if (m_tree.isOutsideRow(row))
            return m_outsideIcon;
        // A leaf row gets the file icon, any other row the folder icon.
        return m_tree.isLeaf(row) ? m_leafIcon : m_defaultIcon;
    case Qt::FontRole:
        if (m_tree.isOutsideRow(row)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CatalogTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

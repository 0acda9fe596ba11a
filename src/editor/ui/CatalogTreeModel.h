#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <vector>

class CatalogTree;

// The catalogue tree's rows as a Qt item model: a row's children are the rows after it one level deeper, up to
// the next row at its own level or above. The model follows the tree: a rebuild is one model reset.
class CatalogTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit CatalogTreeModel(CatalogTree& tree, QObject* parent = nullptr);

    CatalogTree& tree() const { return m_tree; }
    // Between the tree's row numbers and the model's indexes; -1 and the invalid index stand for none.
    QModelIndex indexOfRow(int row) const;
    int rowOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rebuildStructure();
    const std::vector<int>& childrenOf(int row) const;

    CatalogTree& m_tree;
    std::vector<int> m_parent; // per tree row: its parent row, -1 at the top
    std::vector<int> m_position; // per tree row: its place among its parent's children
    std::vector<std::vector<int>> m_children; // per tree row
    std::vector<int> m_top;
    QIcon m_leafIcon;
    QIcon m_defaultIcon;
    QIcon m_outsideIcon;
};

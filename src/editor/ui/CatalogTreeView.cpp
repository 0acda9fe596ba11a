/*
 * Keeps a single-selection tree view of CatalogTree in step with it both ways, with
 * CatalogTreeModel converting between tree rows and model indexes. Signals from the tree set the
 * view's expanded rows and selection. The view's own expand, collapse and selection signals write
 * back to the tree. Double-clicks and the Insert and Delete keys go to TreeCommands.
 */
#include "editor/ui/CatalogTreeView.h"

#include "editor/CatalogTree.h"
#include "editor/TreeCommands.h"
#include "editor/ui/CatalogTreeModel.h"

#include <QKeyEvent>

CatalogTreeView::CatalogTreeView(CatalogTree& tree, TreeCommands& commands, QWidget* parent)
    : QTreeView(parent)
    , m_tree(tree)
    , m_commands(commands)
    , m_model(new CatalogTreeModel(tree, this))
{
    setObjectName(QStringLiteral("catalogTree"));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false); // a double-click opens the row in its editor
    setModel(m_model);

    // A model reset drops the view's expanded rows and selection, so they are put back from the
    // tree.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CatalogTreeView::showTreeState);
    connect(&m_tree, &CatalogTree::expandedChanged, this,
        [this](int row, bool expanded) { setExpanded(m_model->indexOfRow(row), expanded); });
    connect(&m_tree, &CatalogTree::selectionChanged, this, &CatalogTreeView::showSelection);
    connect(this, &QTreeView::expanded, this,
        [this](const QModelIndex& index) { m_tree.setExpanded(m_model->rowOf(index), true); });
    connect(this, &QTreeView::collapsed, this,
        [this](const QModelIndex& index) { m_tree.setExpanded(m_model->rowOf(index), false); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        // An empty selection is sent to the tree as row -1.
        m_tree.selectRow(selected.isEmpty() ? -1 : m_model->rowOf(selected.first()));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The row is selected first so that the open command acts on the clicked row.
        m_tree.selectRow(m_model->rowOf(index));
        m_commands.openSelectedRow();
    });
    showTreeState();
}

void CatalogTreeView::showTreeState()
{
    // Only rows the tree marks as expanded are set here, and no row is collapsed.
    for (int row = 0; row < m_tree.rowCount(); ++row) {
        if (m_tree.isExpanded(row))
            setExpanded(m_model->indexOfRow(row), true);
    }
    showSelection(m_tree.selectedRow());
}

void CatalogTreeView::showSelection(int row)
{
    const QModelIndex index = m_model->indexOfRow(row);
    // A row that the model has no index for clears the view's selection.
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void CatalogTreeView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        // A modifier on its own is the start of a shortcut, not a key for the tree.
        QTreeView::keyPressEvent(event);
        return;
    default:
        break;
    }
    TreeKey key = TreeKey::Other;
    if (event->key() == Qt::Key_Insert)
        key = TreeKey::Insert;
    else if (event->key() == Qt::Key_Delete)
        key = TreeKey::Delete;
    // The commands get the key first; a key they decline falls through to the normal tree
    // navigation.
    if (m_commands.keyPressed(key)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

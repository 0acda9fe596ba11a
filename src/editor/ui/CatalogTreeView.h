#pragma once

#include <QTreeView>

class CatalogTree;
class CatalogTreeModel;
class TreeCommands;

// The "Items/Cats" page: shows the catalogue tree and keeps its expanded rows and its selection in step with the
// tree model both ways. A double-click opens the row; the Insert and Delete keys go to the tree commands.
class CatalogTreeView : public QTreeView
{
    Q_OBJECT
public:
    CatalogTreeView(CatalogTree& tree, TreeCommands& commands, QWidget* parent = nullptr);

    CatalogTreeModel* treeModel() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTreeState();
    void showSelection(int row);

    CatalogTree& m_tree;
    TreeCommands& m_commands;
    CatalogTreeModel* m_model;
};

#pragma once

#include "session/SessionContext.h"

#include <QString>
#include <functional>

class CatalogTree;
class CategoryEditor;
class ItemEditor;

// The keys the tree acts on; every other key is Other.
enum class TreeKey { Insert, Delete, Other };

// The commands of the catalogue tree, the "Catalog Actions" menu and the toolbar, each with its checks and
// messages in their order, decided on the tree model.
class TreeCommands
{
public:
    TreeCommands(SessionContext context, CatalogTree& tree, CategoryEditor& categories, ItemEditor& items);

    void addCategory();
    void addItem();
    void modifyItem();
    void deleteItem();
    void modifyCategory();
    void deleteCategory();
    // The open gesture on a row and the toolbar's "modify".
    void openSelectedRow();
    void toolbarDelete();
    void refreshTree();
    void refreshTreeWithCriteria();
    // A key pressed while the tree has the focus. True when the key was used up; otherwise the tree view handles
    // it as usual (moving through the rows, for instance).
    bool keyPressed(TreeKey key);

private:
    bool pathsInvalid(Interaction& ui) const;
    // The first checks of the menu's Modify/Delete entries; true when the command may go on.
    bool menuEntryAllowed(Interaction& ui) const;
    // The first checks of Add Category and Add Item: the selected category row, or -1 once the user is told why
    // there is none.
    int rowToAddTo(Interaction& ui, const QString& itemRowRefusal);
    // A Modify/Delete entry of the menu: act on the selected row when it is of the kind the entry wants (an item
    // row or not); otherwise, and with no row selected, the entry's refusal.
    void menuEntry(bool onItemRow, const QString& refusal, const std::function<void(int row)>& act);
    void openCategoryEditor(int row);
    void openNewCategory(int row);

    SessionContext m_context;
    CatalogTree& m_tree;
    CategoryEditor& m_categories;
    ItemEditor& m_items;
};

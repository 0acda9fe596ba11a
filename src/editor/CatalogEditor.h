#pragma once

#include "editor/CatalogTree.h"
#include "editor/CategoryEditor.h"
#include "editor/ItemEditor.h"
#include "editor/PagePreview.h"
#include "editor/TreeCommands.h"
#include "editor/TreeFilter.h"
#include "editor/TreeRefresh.h"
#include "editor/TreeSearch.h"
#include "session/SessionContext.h"

#include <QObject>

class ColorChooser;
class ImageChooser;

// The catalogue editor's logic for one running program: the tree with its filter, the category and item editors,
// the previews, the tree commands, search and the "Tree Refresh" choices. It answers the session's requests to rebuild
// the tree, refill the parent lists and preview pages; the widgets that show it connect the rest of its signals.
class CatalogEditor
{
public:
    CatalogEditor(SessionContext context, ImageChooser& images, ColorChooser& colors);
    CatalogEditor(const CatalogEditor&) = delete;
    CatalogEditor& operator=(const CatalogEditor&) = delete;

    CatalogTree& tree() { return m_tree; }
    TreeFilter& treeFilter() { return m_filter; }
    CategoryEditor& categoryEditor() { return m_categories; }
    ItemEditor& itemEditor() { return m_items; }
    PagePreview& preview() { return m_preview; }
    TreeCommands& commands() { return m_commands; }
    TreeSearch& search() { return m_search; }
    TreeRefresh& treeRefresh() { return m_treeRefresh; }

    // Rebuilds the tree, through treeFilter() when filtered.
    void refreshTree(bool filtered);
    // The parent list of the category editor and the category list of the item editor.
    void fillParentLists();

private:
    QObject m_listener; // its connections end with the editor
    SessionContext m_context;
    CatalogTree m_tree;
    TreeFilter m_filter;
    CategoryEditor m_categories;
    ItemEditor m_items;
    PagePreview m_preview;
    TreeCommands m_commands;
    TreeSearch m_search;
    TreeRefresh m_treeRefresh;
};

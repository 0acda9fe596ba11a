#include "editor/CatalogEditor.h"

#include "editor/ParentLists.h"
#include "editor/TreeRebuild.h"

CatalogEditor::CatalogEditor(SessionContext context, ImageChooser& images, ColorChooser& colors)
    : m_context(context)
    , m_categories(context, m_tree, images, colors)
    , m_items(context, m_tree, images)
    , m_preview(context)
    , m_commands(context, m_tree, m_categories, m_items)
    , m_search(context, m_tree)
    , m_treeRefresh(context, m_tree, m_filter)
{
    m_categories.hooks.refreshTree = [this] { refreshTree(false); };
    m_categories.hooks.fillParentLists = [this] { fillParentLists(); };
    m_categories.hooks.viewPage
        = [this](std::optional<qint64> record, EditorMode mode) { m_preview.previewCategory(record, mode); };
    m_items.hooks.refreshTree = [this] { refreshTree(false); };
    m_items.hooks.fillParentLists = [this] { fillParentLists(); };
    m_items.hooks.viewPage
        = [this](const QString& number, const QString& category) { m_preview.previewItem(number, category); };
    m_commands.hooks.refreshTree = [this](bool filtered) { refreshTree(filtered); };
    m_treeRefresh.hooks.refreshTree = [this](bool filtered) { refreshTree(filtered); };
}

void CatalogEditor::refreshTree(bool filtered)
{
    ::refreshTree(m_context.state, m_context.ui, m_tree, filtered ? &m_filter : nullptr);
}

void CatalogEditor::fillParentLists()
{
    ::fillParentLists(m_context.state, m_categories, m_items);
}

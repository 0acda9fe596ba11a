/*
 * Owns the parts of the catalogue editor and connects the session's events to them. Each part is
 * built only from members declared before it, so m_tree and m_filter exist before the editors,
 * commands, search and refresh that take them. The event handlers rebuild the tree, refill the
 * parent lists, or pass preview requests straight to m_preview.
 */
#include "editor/CatalogEditor.h"

#include "editor/ParentLists.h"
#include "editor/TreeRebuild.h"
#include "session/SessionEvents.h"

CatalogEditor::CatalogEditor(SessionContext context, ImageChooser& images, ColorChooser& colors)
    : m_context(context)
    , m_categories(context, m_tree, images, colors)
    , m_items(context, m_tree, images)
    , m_preview(context)
    , m_commands(context, m_tree, m_categories, m_items)
    , m_search(context, m_tree)
    , m_treeRefresh(context, m_tree, m_filter)
{
    SessionEvents& events = context.events;
    // m_listener is the context of every connection, so the handlers are dropped along with this
    // object.
    QObject::connect(
        &events, &SessionEvents::treeNeedsRebuild, &m_listener, [this](bool filtered) { refreshTree(filtered); });
    QObject::connect(&events, &SessionEvents::parentListsNeedRefill, &m_listener, [this] { fillParentLists(); });
    QObject::connect(&events, &SessionEvents::categoryPreviewWanted, &m_listener,
        [this](std::optional<qint64> record) { m_preview.previewCategory(record); });
    QObject::connect(&events, &SessionEvents::itemPreviewWanted, &m_listener,
        [this](const QString& number, const QString& category) { m_preview.previewItem(number, category); });
    QObject::connect(&events, &SessionEvents::homePreviewWanted, &m_listener, [this] { m_preview.previewHome(); });
}

// The leading :: calls the free function, not this member. The filter goes in only when filtered;
// otherwise a null pointer goes in.
void CatalogEditor::refreshTree(bool filtered)
{
    ::refreshTree(m_context.state, m_context.ui, m_tree, filtered ? &m_filter : nullptr);
}

void CatalogEditor::fillParentLists()
{
    ::fillParentLists(m_context.state, m_categories, m_items);
}

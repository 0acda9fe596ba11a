/*
 * Carries the Tree Refresh dialog's choices into the shared TreeFilter and asks for a filtered
 * rebuild. The setters ignore out-of-range indexes. refresh writes the filter, emits
 * treeNeedsRebuild, expands every row with children and closes the dialog. cancel clears the field
 * name, so a later filtered rebuild tests no value, then closes.
 */
#include "editor/TreeRefresh.h"

#include "editor/CatalogTree.h"
#include "editor/TreeFilter.h"
#include "session/Interaction.h"
#include "session/SessionEvents.h"

TreeRefresh::TreeRefresh(SessionContext context, CatalogTree& tree, TreeFilter& filter)
    : m_context(std::move(context))
    , m_tree(tree)
    , m_filter(filter)
{ }

void TreeRefresh::setFieldOption(int option)
{
    if (option >= 0 && option < int(treeRefreshFields.size()))
        m_field = option;
}

void TreeRefresh::setOperator(int index)
{
    if (index >= 0 && index < int(treeRefreshOperators.size()))
        m_op = index;
}

void TreeRefresh::refresh()
{
    // An operator is required even for "No Image File", whose view hides the operators.
    if (!m_op) {
        m_context.ui.info(QStringLiteral("You must select and operator!"));
        return;
    }
    // "No Image File" keeps the field name the last REFRESH left, so its value test still applies.
    if (const char* field = treeRefreshFields[std::size_t(m_field)].fieldName)
        m_filter.fieldName = QLatin1String(field);
    m_filter.op = treeRefreshOperators[std::size_t(*m_op)];
    m_filter.criterion = m_criterion;
    m_filter.noImage = m_field == noImageFieldOption;
    Q_EMIT m_context.events.treeNeedsRebuild(true);
    // Expands the rows the tree holds after the rebuild signal.
    for (int row = 0; row < m_tree.rowCount(); ++row) {
        if (m_tree.hasChildren(row))
            m_tree.setExpanded(row, true);
    }
    Q_EMIT m_context.events.treeRefreshClosed();
}

void TreeRefresh::cancel()
{
    m_filter.fieldName.clear();
    Q_EMIT m_context.events.treeRefreshClosed();
}

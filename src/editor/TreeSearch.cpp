/*
 * Finds catalogue tree rows whose text holds a prompted string, ignoring letter case. search asks
 * for the text, expands every row and looks from the selected row (row 0 if none) downward.
 * searchNext starts one row after the selection and, when nothing matches, says so and restores
 * the selection. Both first need a catalogue in use.
 */
#include "editor/TreeSearch.h"

#include "editor/CatalogTree.h"
#include "session/AppState.h"
#include "session/BusyPointer.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SettingsPage.h"

TreeSearch::TreeSearch(SessionContext context, CatalogTree& tree)
    : m_context(std::move(context))
    , m_tree(tree)
{ }

bool TreeSearch::catalogueInUse(Interaction& ui) const
{
    const AppState& state = m_context.state;
    // When the guard refuses and no catalogue file is named, the Items/Cats page is shown.
    if (catalogGuard(state, ui, NoCatalog::selectOrCreate))
        return true;
    if (state.catalogFileName.isEmpty())
        state.showSettingsPage(ItemsCatsPage);
    return false;
}

void TreeSearch::expandAll()
{
    for (int row = 0; row < m_tree.rowCount(); ++row) {
        if (m_tree.hasChildren(row))
            m_tree.setExpanded(row, true);
    }
}

int TreeSearch::findFrom(int from) const
{
    for (int row = std::max(from, 0); row < m_tree.rowCount(); ++row) {
        // The outside row names no category or item.
        if (!m_tree.isOutsideRow(row) && m_tree.text(row).contains(m_text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

void TreeSearch::selectFound(int row)
{
    m_tree.selectRow(row);
    if (m_tree.hasChildren(row))
        m_tree.setExpanded(row, true);
}

void TreeSearch::search()
{
    Interaction& ui = m_context.ui;
    if (!catalogueInUse(ui) || m_tree.isEmpty())
        return;
    // A cancelled prompt empties the text, so searchNext later reports nothing to search for.
    m_text = ui.prompt(QStringLiteral("Enter Search String: "), QStringLiteral("SEARCH")).value_or(QString());
    if (m_text.isEmpty())
        return;
    BusyPointer busy(ui);
    expandAll();
    // The selected row itself is tested, so a selected match is found again; searchNext starts one
    // row later.
    if (m_tree.selectedRow() < 0)
        m_tree.selectRow(0);
    const int found = findFrom(m_tree.selectedRow());
    if (found >= 0)
        selectFound(found);
}

void TreeSearch::searchNext()
{
    Interaction& ui = m_context.ui;
    if (!catalogueInUse(ui))
        return;
    if (m_text.isEmpty()) {
        ui.info(QStringLiteral("Nothing to Search for!"));
        return;
    }
    BusyPointer busy(ui);
    const int from = m_tree.selectedRow();
    expandAll();
    // On the last row searchNext returns without a message.
    if (from == m_tree.rowCount() - 1)
        return;
    // Moved first and put back after "Not Found!".
    m_tree.selectRow(from + 1);
    const int found = findFrom(from + 1);
    if (found >= 0) {
        selectFound(found);
        return;
    }
    ui.info(QStringLiteral("Not Found!"));
    m_tree.selectRow(from);
}

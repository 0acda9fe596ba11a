/*
 * Holds the catalogue tree as a flat list of rows, each with a level, beside an index-parallel
 * list of item numbers, and tracks which rows are expanded and which one is selected. A rebuild
 * runs clear, then the append calls, then finishRebuild. clear emits aboutToRebuild once and
 * remembers the open rows and the selection as path keys. finishRebuild matches those keys against
 * the new rows and emits rebuilt. While a rebuild runs, expansion and selection changes emit no
 * signal.
 */
#include "editor/CatalogTree.h"

#include <QSet>

namespace {

// A row's place that outlives a rebuild: the texts of its ancestors and its own, an item row by its item number
// (its text follows the item's name).
std::vector<QString> rowKeys(const std::vector<TreeRow>& rows, const std::vector<QString>& itemNumbers)
{
    std::vector<QString> keys;
    keys.reserve(rows.size());
    std::vector<std::pair<int, QString>> path; // level and key of the open ancestors
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TreeRow& row = rows[i];
        // Drops entries at this row's level or deeper, so the path holds only this row's
        // ancestors.
        while (!path.empty() && path.back().first >= row.level)
            path.pop_back();
        // Marked apart from category names, which may read the same.
        const QString own = row.leaf ? QStringLiteral("\x01") + itemNumbers[i]
            : row.outside            ? QStringLiteral("\x02")
                                     : row.text;
        // Example: rows HOME PAGE (1), Tools (2) and an item numbered 17 (3) get the keys "HOME
        // PAGE" and "HOME PAGE\nTools", and for the item that key, a newline, the item marker and
        // "17". Renaming the item keeps its key.
        keys.push_back(path.empty() ? own : path.back().second + u'\n' + own);
        path.emplace_back(row.level, keys.back());
    }
    return keys;
}

} // namespace

void CatalogTree::clear()
{
    // Only the first clear of a rebuild emits and remembers. A second clear before finishRebuild
    // keeps the layout taken from the rows as they were before the rebuild.
    if (!m_rebuilding) {
        m_rebuilding = true;
        Q_EMIT aboutToRebuild();
        rememberLayout();
    }
    // Both lists are emptied together so their indexes stay parallel.
    m_rows.clear();
    m_rowItemNumbers.clear();
    m_selected = -1;
}

int CatalogTree::appendRow(const QString& text, int level)
{
    m_rows.push_back({text, level, false, false, false});
    m_rowItemNumbers.emplace_back();
    return rowCount() - 1;
}

int CatalogTree::appendItemRow(const QString& text, int level, const QString& itemNumber)
{
    m_rows.push_back({text, level, true, false, false});
    m_rowItemNumbers.push_back(itemNumber);
    return rowCount() - 1;
}

int CatalogTree::appendOutsideRow()
{
    m_rows.push_back({outsideRowText, 1, false, false, true});
    m_rowItemNumbers.emplace_back();
    return rowCount() - 1;
}

int CatalogTree::outsideRow() const
{
    // Always the last top row, so it is found from the end.
    for (int i = rowCount() - 1; i > 0; --i) {
        // Returns -1 while no row carries the flag, e.g. during a rebuild before appendOutsideRow.
        if (m_rows[std::size_t(i)].outside)
            return i;
    }
    return -1;
}

void CatalogTree::finishRebuild()
{
    // Without a preceding clear there is nothing to restore and no signal is sent.
    if (!m_rebuilding)
        return;
    // restoreLayout writes the flags directly, so observers learn the restored state only from
    // rebuilt.
    restoreLayout();
    m_rebuilding = false;
    Q_EMIT rebuilt();
}

void CatalogTree::rememberLayout()
{
    m_openKeys.clear();
    m_selectedKey.clear();
    const std::vector<QString> keys = rowKeys(m_rows, m_rowItemNumbers);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (m_rows[i].expanded)
            m_openKeys.push_back(keys[i]);
    }
    if (isValidRow(m_selected))
        m_selectedKey = keys[std::size_t(m_selected)];
}

void CatalogTree::restoreLayout()
{
    const QSet<QString> open(m_openKeys.begin(), m_openKeys.end());
    const std::vector<QString> keys = rowKeys(m_rows, m_rowItemNumbers);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (open.contains(keys[i]))
            m_rows[i].expanded = true;
        // The empty check keeps "no selection" from matching a row. When no key matches, the
        // selection stays at the -1 set by clear.
        if (!m_selectedKey.isEmpty() && keys[i] == m_selectedKey)
            m_selected = int(i);
    }
    m_openKeys.clear();
    m_selectedKey.clear();
}

bool CatalogTree::hasChildren(int index) const
{
    // Example: row 3 at level 2 followed by row 4 at level 3 has children; the last row never has.
    return isValidRow(index) && isValidRow(index + 1) && level(index + 1) > level(index);
}

int CatalogTree::findText(const QString& text, int from) const
{
    for (int i = qMax(from, 0); i < rowCount(); ++i) {
        if (m_rows[std::size_t(i)].text == text && !m_rows[std::size_t(i)].outside)
            return i;
    }
    return -1;
}

QString CatalogTree::rowItemNumber(int index) const
{
    return isValidRow(index) ? m_rowItemNumbers[std::size_t(index)] : QString();
}

void CatalogTree::setExpanded(int index, bool expanded)
{
    if (!isValidRow(index) || m_rows[std::size_t(index)].expanded == expanded)
        return;
    m_rows[std::size_t(index)].expanded = expanded;
    if (!m_rebuilding)
        Q_EMIT expandedChanged(index, expanded);
}

void CatalogTree::selectRow(int index)
{
    // Any invalid index, e.g. -5, clears the selection.
    if (!isValidRow(index))
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    if (!m_rebuilding)
        Q_EMIT selectionChanged(index);
}

bool levelScanMeets(const CatalogTree& tree, int s, ScanStop stopAt)
{
    if (!tree.hasChildren(s))
        return false;
    const int childLevel = tree.level(s + 1);
    // Only the run at the first child's level is seen. For Tools (2), Saws (3), Blades (4), Hammer
    // item (3), the scan looks at Saws and stops at Blades.
    for (int r = s + 1; r < tree.rowCount() && tree.level(r) == childLevel; ++r) {
        const bool item = tree.isLeaf(r);
        if ((stopAt == ScanStop::ItemRow && item) || (stopAt == ScanStop::OtherRow && !item))
            return true;
    }
    return false;
}

#include "editor/CatalogTree.h"

void CatalogTree::clear()
{
    if (!m_rebuilding) {
        m_rebuilding = true;
        Q_EMIT aboutToRebuild();
    }
    m_rows.clear();
    m_rowItemNumbers.clear();
    m_selected = -1;
}

int CatalogTree::appendRow(const QString& text, int level)
{
    m_rows.push_back({text, level, false, false});
    m_rowItemNumbers.emplace_back();
    return rowCount() - 1;
}

int CatalogTree::appendItemRow(const QString& text, int level, const QString& itemNumber)
{
    m_rows.push_back({text, level, true, false});
    m_rowItemNumbers.push_back(itemNumber);
    return rowCount() - 1;
}

void CatalogTree::finishRebuild()
{
    if (!m_rebuilding)
        return;
    m_rebuilding = false;
    Q_EMIT rebuilt();
}

bool CatalogTree::hasChildren(int index) const
{
    return isValidRow(index) && isValidRow(index + 1) && level(index + 1) > level(index);
}

int CatalogTree::findText(const QString& text, int from) const
{
    for (int i = qMax(from, 0); i < rowCount(); ++i) {
        if (m_rows[std::size_t(i)].text == text)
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
    for (int r = s + 1; r < tree.rowCount() && tree.level(r) == childLevel; ++r) {
        const bool item = tree.isLeaf(r);
        if ((stopAt == ScanStop::ItemRow && item) || (stopAt == ScanStop::OtherRow && !item))
            return true;
    }
    return false;
}

#pragma once

#include <QObject>
#include <QString>
#include <vector>

inline const QString homeRowText = QStringLiteral("HOME PAGE");
// The last top row, which gathers what a deleted category left behind.
inline const QString outsideRowText = QStringLiteral("NOT IN THE CATALOG");

// One row of the catalogue tree as the commands see it.
struct TreeRow
{
    QString text;
    int level = 1; // 1 for the home row
    bool leaf = false; // item rows only
    bool expanded = false;
    bool outside = false; // the row that gathers the rows out of reach of the home row
};

// The catalogue tree as an ordered list of rows: the home row, then each category followed by its subtree
// (sub-categories first, each with its own subtree, then its items). Every decision of the tree commands is
// taken on this model; the tree view only shows it. Beside the rows it keeps the item number of every item row
// (rowItemNumbers), written only by a rebuild.
class CatalogTree : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A rebuild: clear, append the rows, finish. Observers see one reset. The rows that were open and the selected
    // row are open and selected again where the rebuilt tree still holds them.
    void clear();
    int appendRow(const QString& text, int level);
    int appendItemRow(const QString& text, int level, const QString& itemNumber);
    // The outside row at level 1, after every row reached from the home row. The categories whose parent is no
    // category (or that a ring of parents holds) and the items whose category is no category follow it one level
    // deeper, each category with its own subtree.
    int appendOutsideRow();
    void finishRebuild();

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const TreeRow& row(int index) const { return m_rows[std::size_t(index)]; }
    const QString& text(int index) const { return row(index).text; }
    int level(int index) const { return row(index).level; }
    bool isLeaf(int index) const { return row(index).leaf; }
    bool isHomeRow(int index) const { return text(index) == homeRowText; }
    // The outside row stands for no category: the commands that act on a category refuse it.
    bool isOutsideRow(int index) const { return isValidRow(index) && row(index).outside; }
    int outsideRow() const;
    // The rows directly below hold the row's children when they stand one level deeper or more.
    bool hasChildren(int index) const;
    // The first category or item row from `from` on whose text equals text exactly, or -1.
    int findText(const QString& text, int from = 0) const;

    // rowItemNumbers: the item number shown on an item row; empty for other rows and unknown indexes.
    QString rowItemNumber(int index) const;

    bool isExpanded(int index) const { return row(index).expanded; }
    void setExpanded(int index, bool expanded);

    // -1 when no row is selected.
    int selectedRow() const { return m_selected; }
    void selectRow(int index);

    bool isValidRow(int index) const { return index >= 0 && index < rowCount(); }

Q_SIGNALS:
    void aboutToRebuild();
    void rebuilt();
    void expandedChanged(int index, bool expanded);
    void selectionChanged(int index);

private:
    void rememberLayout();
    void restoreLayout();

    std::vector<TreeRow> m_rows;
    std::vector<QString> m_rowItemNumbers;
    int m_selected = -1;
    bool m_rebuilding = false;
    std::vector<QString> m_openKeys; // across a rebuild
    QString m_selectedKey;
};

// The kind of row that ends a level scan: Add Category stops at an item row, Add Item at any other row.
enum class ScanStop { ItemRow, OtherRow };

// The level scan below row s: when s has children, examine the rows from s + 1 on while their level equals that
// of row s + 1. stopAt says which kind of row ends the scan; the answer is whether such a row was met.
bool levelScanMeets(const CatalogTree& tree, int s, ScanStop stopAt);

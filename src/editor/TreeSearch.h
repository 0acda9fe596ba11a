#pragma once

#include "session/SessionContext.h"

#include <QString>

class CatalogTree;

// "Search for Item or Category" and "Search Next": the next row of the catalogue tree, from the selected one
// down, whose text holds the search text in any letter case. The search never goes back to the top.
class TreeSearch
{
public:
    TreeSearch(SessionContext context, CatalogTree& tree);

    void search();
    void searchNext();

    // The text last entered at the prompt; a cancelled prompt empties it.
    const QString& searchText() const { return m_text; }

private:
    bool catalogueInUse(Interaction& ui) const;
    void expandAll();
    // The first row from `from` on whose text holds the search text, or -1.
    int findFrom(int from) const;
    void selectFound(int row);

    SessionContext m_context;
    CatalogTree& m_tree;
    QString m_text;
};

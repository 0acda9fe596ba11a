/*
 * Reads every category name in rowid order and gives the list to both editors.
 */
#include "editor/ParentLists.h"

#include "app/AppState.h"
#include "editor/CategoryEditor.h"
#include "editor/ItemEditor.h"

void fillParentLists(const AppState& state, CategoryEditor& categories, ItemEditor& items)
{
    QStringList names;
    if (state.catalogDb) {
        try {
            QSqlQuery q
                = state.catalogDb->run(QStringLiteral("SELECT \"category name\" FROM \"Categories\" ORDER BY rowid"));
            while (q.next())
                names << q.value(0).toString();
        } catch (const DatabaseError&) { }
    }
    items.setCategoryList(names);
    // "NONE" is appended after the item editor has taken its copy, so only the parent list holds
    // it, and holds it last.
    names << QStringLiteral("NONE");
    categories.setParentList(names);
}

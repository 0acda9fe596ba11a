#pragma once

struct AppState;
class CategoryEditor;
class ItemEditor;

// Fills the category editor's parent list (every category name and "NONE", sorted) and the item editor's category
// list (every category name in the table's own order) from the catalogue in use.
void fillParentLists(const AppState& state, CategoryEditor& categories, ItemEditor& items);

#pragma once

struct AppState;
class CatalogTree;
class Interaction;
struct TreeFilter;

// Rebuilds the tree from the catalogue in use: the home row, then every category reached from the top-level ones
// (parent exactly "NONE") in name order, each followed by its sub-categories (the `parents` index order) and its
// items (the `category` index order), with rowItemNumbers beside them. Every category and item is reached through
// one index seek per category. Last comes the outside row with what that walk cannot reach: categories whose parent
// is no category (or that a ring of parents holds), each with its subtree, then items whose category is no
// category; the row is left out when there is nothing to put under it. With a filter only the items that pass it
// are shown; categories always are.
// Ends on the "Items/Cats" page unless the catalogue has no categories.
void refreshTree(AppState& state, Interaction& ui, CatalogTree& tree, const TreeFilter* filter);

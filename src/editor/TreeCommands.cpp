/*
 * Turns the catalogue tree's menu, toolbar, key and double-click commands into editor actions.
 * Each command first checks that a catalogue is named and ready, then checks the selected
 * CatalogTree row. A refusal shows a message. Otherwise the command opens the category or item
 * editor, deletes through them, or emits a SessionEvents signal. Item rows are the tree's leaves.
 * Commands on the row that gathers entries outside the catalogue are refused.
 */
#include "editor/TreeCommands.h"

#include "editor/CatalogTree.h"
#include "editor/CategoryEditor.h"
#include "editor/ItemEditor.h"
#include "session/AppState.h"
#include "session/CatalogGuard.h"
#include "session/Interaction.h"
#include "session/SessionEvents.h"
#include "session/SettingsPage.h"

namespace {
const QString selectRowMessage = QStringLiteral("You Must Select a Category or Item to Modify!");
const QString cannotDeleteHomeMessage = QStringLiteral("Cannot delete the Home Page!");
const QString outsideRowMessage
    = QStringLiteral("This row only gathers what is not in the catalog: select one of its categories or items!");
} // namespace

TreeCommands::TreeCommands(SessionContext context, CatalogTree& tree, CategoryEditor& categories, ItemEditor& items)
    : m_context(std::move(context))
    , m_tree(tree)
    , m_categories(categories)
    , m_items(items)
{ }

// Returns true only when a catalogue is named but not ready; catalogGuard then handles the user.
// When no catalogue is named, it returns false and the caller deals with that case.
bool TreeCommands::pathsInvalid(Interaction& ui) const
{
    const AppState& state = m_context.state;
    if (state.catalogFileName.isEmpty() || state.catalogReady)
        return false;
    catalogGuard(state, ui, NoCatalog::selectFirst); // sends the user to the "Paths" page
    return true;
}

bool TreeCommands::menuEntryAllowed(Interaction& ui) const
{
    if (pathsInvalid(ui))
        return false;
    // When no catalogue is named, the user is told, the settings page is shown and the busy
    // pointer is turned off.
    if (!m_context.state.catalogFileName.isEmpty())
        return true;
    ui.info(NoCatalog::selectOrCreate);
    m_context.state.showSettingsPage(ItemsCatsPage);
    ui.busy(false);
    return false;
}

void TreeCommands::openCategoryEditor(int row)
{
    // The order field box is filled before the editor opens, in both the modify and new paths.
    m_categories.fillOrderFieldBox();
    m_categories.openExisting(m_tree.text(row));
}

void TreeCommands::openNewCategory(int row)
{
    m_categories.fillOrderFieldBox();
    m_categories.openNew(m_tree.text(row));
}

int TreeCommands::rowToAddTo(Interaction& ui, const QString& itemRowRefusal)
{
    if (pathsInvalid(ui))
        return -1;
    const int row = m_tree.selectedRow();
    // The refusals are tested in this order: empty tree, no selection, an item row, the outside
    // row. -1 means refused.
    if (m_tree.isEmpty())
        ui.info(NoCatalog::openOrCreate);
    else if (row < 0)
        ui.info(selectRowMessage);
    else if (m_tree.isLeaf(row))
        ui.info(itemRowRefusal);
    else if (m_tree.isOutsideRow(row))
        ui.info(outsideRowMessage);
    else
        return row;
    return -1;
}

void TreeCommands::addCategory()
{
    Interaction& ui = m_context.ui;
    const int row = rowToAddTo(ui, QStringLiteral("You Cannot add a Category to an Item"));
    if (row < 0)
        return;
    // A new category is refused at a level where levelScanMeets finds an item row from this row.
    if (levelScanMeets(m_tree, row, ScanStop::ItemRow))
        ui.info(QStringLiteral("There are items under this category, you cannot add a category at this level!"));
    else
        openNewCategory(row);
}

void TreeCommands::addItem()
{
    Interaction& ui = m_context.ui;
    const int row = rowToAddTo(ui, QStringLiteral("You must Select a Category to add item to!"));
    if (row < 0)
        return;
    // Row 0 is treated as the home page and takes no items. A category with sub-categories takes
    // none either.
    if (row == 0)
        ui.info(QStringLiteral("You cannot add an item to the Home Page!"));
    else if (levelScanMeets(m_tree, row, ScanStop::OtherRow))
        ui.info(
            QStringLiteral("There are other categories under this category, you cannot add an item at this level!"));
    else
        m_items.openNew(m_tree.text(row));
}

void TreeCommands::menuEntry(bool onItemRow, const QString& refusal, const std::function<void(int row)>& act)
{
    Interaction& ui = m_context.ui;
    if (!menuEntryAllowed(ui))
        return;
    const int row = m_tree.selectedRow();
    // Item commands need a leaf row and category commands a non-leaf row. No selection, the wrong
    // kind of row or the outside row all get the command's own refusal.
    if (row >= 0 && m_tree.isLeaf(row) == onItemRow && !m_tree.isOutsideRow(row))
        act(row);
    else
        ui.info(refusal);
}

void TreeCommands::modifyItem()
{
    menuEntry(
        true, QStringLiteral("You must Select an Item to Modify!"), [this](int row) { m_items.openExisting(row); });
}

void TreeCommands::deleteItem()
{
    menuEntry(true, QStringLiteral("You must Select an Item to Delete!"), [this](int row) { m_items.deleteItem(row); });
}

void TreeCommands::modifyCategory()
{
    menuEntry(
        false, QStringLiteral("You must Select a Category to Modify!"), [this](int row) { openCategoryEditor(row); });
}

void TreeCommands::deleteCategory()
{
    menuEntry(false, QStringLiteral("You must Select a Category to Delete!"),
        [this](int row) { m_categories.deleteCategory(m_tree.text(row)); });
}

void TreeCommands::openSelectedRow()
{
    // The checks run in order: no selection, outside row, home row, item row. Anything left opens
    // the category editor.
    const int row = m_tree.selectedRow();
    if (row < 0) {
        m_context.ui.info(selectRowMessage);
    } else if (m_tree.isOutsideRow(row)) {
        m_context.ui.info(outsideRowMessage);
    } else if (m_tree.isHomeRow(row)) {
        Q_EMIT m_context.events.homePageEditorWanted();
    } else if (m_tree.isLeaf(row)) {
        m_items.openExisting(row);
    } else {
        openCategoryEditor(row);
    }
}

void TreeCommands::toolbarDelete()
{
    Interaction& ui = m_context.ui;
    // Checks only that a catalogue is named, without the readiness check that the menu commands
    // run.
    if (m_context.state.catalogFileName.isEmpty()) {
        ui.info(NoCatalog::selectOrCreate);
        m_context.state.showSettingsPage(ItemsCatsPage);
        ui.busy(false);
        return;
    }
    const int row = m_tree.selectedRow();
    if (row < 0)
        ui.info(QStringLiteral("You must select an entry to delete!"));
    else if (m_tree.isHomeRow(row))
        ui.info(cannotDeleteHomeMessage);
    else if (m_tree.isOutsideRow(row))
        ui.info(outsideRowMessage);
    else if (m_tree.isLeaf(row))
        m_items.deleteItem(row);
    else
        m_categories.deleteCategory(m_tree.text(row));
}

void TreeCommands::refreshTree()
{
    if (catalogGuard(m_context.state, m_context.ui, NoCatalog::selectFirst))
        Q_EMIT m_context.events.treeNeedsRebuild(false);
}

void TreeCommands::refreshTreeWithCriteria()
{
    // Unlike refreshTree, this emits treeRefreshWanted instead of a plain rebuild.
    if (catalogGuard(m_context.state, m_context.ui, NoCatalog::selectFirst))
        Q_EMIT m_context.events.treeRefreshWanted();
}

// Returns true when the key was handled. No selection returns false even for Insert or Delete,
// after the message.
bool TreeCommands::keyPressed(TreeKey key)
{
    Interaction& ui = m_context.ui;
    const int row = m_tree.selectedRow();
    if (row < 0) {
        ui.info(selectRowMessage);
        return false;
    }
    // Only Insert and Delete are refused on the outside row. Any other key passes through
    // unhandled.
    if (key != TreeKey::Other && m_tree.isOutsideRow(row)) {
        ui.info(outsideRowMessage);
        return true;
    }
    switch (key) {
    case TreeKey::Insert:
        // On an item row Insert is refused. Otherwise a Yes answer opens a new category and a No
        // opens a new item, without the level checks that the menu commands apply.
        if (m_tree.isLeaf(row))
            ui.info(QStringLiteral("You must Select the Category to Add the Item or Sub Category into!"));
        else if (ui.ask(QStringLiteral("Do you wish to Add a Category ? ")))
            openNewCategory(row);
        else
            m_items.openNew(m_tree.text(row));
        return true;
    case TreeKey::Delete:
        // Delete refuses the home row and otherwise deletes the item or the category on the
        // selected row.
        if (m_tree.isHomeRow(row))
            ui.info(cannotDeleteHomeMessage);
        else if (m_tree.isLeaf(row))
            m_items.deleteItem(row);
        else
            m_categories.deleteCategory(m_tree.text(row));
        return true;
    case TreeKey::Other:
        break;
    }
    return false;
}

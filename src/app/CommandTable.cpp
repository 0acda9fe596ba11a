/*
 * Builds the fixed tables the window reads to make its toolbar and menu bar, plus per-command
 * traits. Each entry carries a CommandId string, so one command can appear in both places, as Open
 * Catalog does. Small builders fill the aggregate fields by position; the toolbar and menu lists
 * are built once on first use and live for the whole run, so callers may keep references.
 * commandTraits gives default traits for any id it does not list.
 */
#include "app/CommandTable.h"

#include <QHash>

namespace {

// Fields are filled by position: kind, caption, id, shortcut, sub-entries, so this order must
// match MenuEntry's declaration; a plain command has no sub-entries.
MenuEntry command(const QString& caption, const QString& id, const QString& shortcut = {})
{
    return {MenuEntry::Command, caption, id, shortcut, {}};
}

// A divider has no caption, id or shortcut; only its kind matters.
MenuEntry divider()
{
    return {MenuEntry::Divider, {}, {}, {}, {}};
}

// A submenu has no id of its own; it owns the entries moved into it.
MenuEntry submenu(const QString& caption, std::vector<MenuEntry> entries)
{
    return {MenuEntry::Submenu, caption, {}, {}, std::move(entries)};
}

// The fourth field, the description, is left empty here.
ToolbarButton button(const QString& key, const QString& toolTip, const QString& id)
{
    return {key, toolTip, id, {}};
}

// A value-initialised button with empty key and id marks a gap between groups.
ToolbarButton separator()
{
    return {};
}

std::vector<ToolbarButton> makeToolbar()
{
    namespace C = CommandId;
    // Order here is the order of the buttons from left to right; the modify and delete buttons run
    // commands that act on the selected row.
    std::vector<ToolbarButton> buttons {
        button(QStringLiteral("new"), QStringLiteral("Start a New Catalog"), C::newCatalog),
        button(QStringLiteral("open"), QStringLiteral("Retrieve a previously created Catalog"), C::openCatalog),
        separator(),
        button(QStringLiteral("addcat"), QStringLiteral("Add a Category"), C::addCategory),
        button(QStringLiteral("additem"), QStringLiteral("Add an Item"), C::addItem),
        button(QStringLiteral("modify"), QStringLiteral("Modify Category or Item"), C::openSelectedRow),
        button(QStringLiteral("delete"), QStringLiteral("Delete Category or Item"), C::toolbarDelete),
        button(QStringLiteral("find"), QStringLiteral("Find an Item"), C::search),
        button(QStringLiteral("findnext"), QStringLiteral("Find next occurrence"), C::searchNext),
        separator(),
        button(QStringLiteral("create"), QStringLiteral("Generate Catalog"), C::generateCatalog),
        button(QStringLiteral("transmit"), QStringLiteral("Transmit Catalog to HOST"), C::catalogTransmissions),
        button(QStringLiteral("refresh"), QStringLiteral("Refresh Tree"), C::refreshTree),
        button(QStringLiteral("refresh2"), QStringLiteral("Refresh Tree with Criteria"), C::refreshTreeWithCriteria),
        button(QStringLiteral("print"), QStringLiteral("Print Item Listing"), C::itemListing),
        separator(),
        button(QStringLiteral("thumbs"), QStringLiteral("Create Thumbs"), C::createThumbNails),
    };
    // Only the first button gets a description; front() needs a non-empty list, which the literal
    // above ensures.
    buttons.front().description = QStringLiteral("New Catalog");
    return buttons;
}

std::vector<Menu> makeMenus()
{
    namespace C = CommandId;
    // Menus appear in this order on the bar, and entries in this order within each menu; shortcuts
    // are given only on Exit, the two search commands and Refresh Tree.
    return {
        {QStringLiteral("File"),
            {
                command(QStringLiteral("New Catalog"), C::newCatalog),
                command(QStringLiteral("Open Catalog"), C::openCatalog),
                command(QStringLiteral("Generate Catalog"), C::generateCatalog),
                command(QStringLiteral("View  Local Catalog"), C::viewLocalCatalog),
                command(QStringLiteral("Import Items..."), C::importItems),
                command(QStringLiteral("Export Items..."), C::exportItems),
                command(QStringLiteral("Restore Snapshot..."), C::restoreSnapshot),
                command(QStringLiteral("Exit"), C::exit, QStringLiteral("Ctrl+X")),
            }},
        {catalogActionsMenuTitle,
            {
                submenu(QStringLiteral("Items"),
                    {
                        command(QStringLiteral("Add Item"), C::addItem),
                        command(QStringLiteral("Delete Item"), C::deleteItem),
                        command(QStringLiteral("Modify Item"), C::modifyItem),
                    }),
                submenu(QStringLiteral("Categories"),
                    {
                        command(QStringLiteral("Add Category"), C::addCategory),
                        command(QStringLiteral("Delete Category"), C::deleteCategory),
                        command(QStringLiteral("Modify Category"), C::modifyCategory),
                    }),
            }},
        {QStringLiteral("Tools"),
            {
                command(QStringLiteral("Search for Item or Category"), C::search, QStringLiteral("Ctrl+S")),
                command(QStringLiteral("Search Next"), C::searchNext, QStringLiteral("Ctrl+N")),
                divider(),
                command(QStringLiteral("Modify Schemes"), C::modifySchemes),
                command(QStringLiteral("Create Thumb Nails"), C::createThumbNails),
                command(QStringLiteral("Refresh Tree"), C::refreshTree, QStringLiteral("Ctrl+R")),
                command(QStringLiteral("Refresh Tree with Criteria"), C::refreshTreeWithCriteria),
                divider(),
                command(QStringLiteral("Preferences"), C::preferences),
                command(QStringLiteral("Repair Catalog File"), C::repairCatalog),
                command(QStringLiteral("Check Site"), C::checkSite),
            }},
        {QStringLiteral("Transmissions"),
            {
                command(QStringLiteral("Catalog Transmissions"), C::catalogTransmissions),
                command(QStringLiteral("Orders"), C::orders),
            }},
        {QStringLiteral("Reports"),
            {
                command(QStringLiteral("Item Listing by Category"), C::itemListing),
            }},
        {QStringLiteral("Help"),
            {
                command(QStringLiteral("Contents"), C::helpContents),
                command(QStringLiteral("About"), C::about),
            }},
    };
}

} // namespace

// A function-local static is built on the first call only, and its initialisation is thread-safe
// in C++11; the returned reference stays valid until the program ends.
const std::vector<ToolbarButton>& toolbarButtons()
{
    static const std::vector<ToolbarButton> buttons = makeToolbar();
    return buttons;
}

const std::vector<Menu>& menuBarMenus()
{
    static const std::vector<Menu> menus = makeMenus();
    return menus;
}

// Designated initialisers set only replacesCatalog and leave other traits at their defaults;
// value() returns a default-constructed CommandTraits for any id not listed, so for example
// addItem gets replacesCatalog false.
CommandTraits commandTraits(const QString& id)
{
    static const QHash<QString, CommandTraits> traits {
        {CommandId::newCatalog, {.replacesCatalog = true}},
        {CommandId::openCatalog, {.replacesCatalog = true}},
    };
    return traits.value(id);
}

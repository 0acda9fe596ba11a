#pragma once

#include <QString>
#include <vector>

// Stable names of the main window's commands. Menus and toolbar buttons carry them; the code that carries a
// command out registers a handler under its name, so the window never needs to know who does the work.
namespace CommandId {
inline const QString newCatalog = QStringLiteral("newCatalog");
inline const QString openCatalog = QStringLiteral("openCatalog");
inline const QString generateCatalog = QStringLiteral("generateCatalog");
inline const QString viewLocalCatalog = QStringLiteral("viewLocalCatalog");
inline const QString exit = QStringLiteral("exit");
inline const QString importItems = QStringLiteral("importItems");
inline const QString exportItems = QStringLiteral("exportItems");
inline const QString restoreSnapshot = QStringLiteral("restoreSnapshot");
inline const QString addItem = QStringLiteral("addItem");
inline const QString deleteItem = QStringLiteral("deleteItem");
inline const QString modifyItem = QStringLiteral("modifyItem");
inline const QString addCategory = QStringLiteral("addCategory");
inline const QString deleteCategory = QStringLiteral("deleteCategory");
inline const QString modifyCategory = QStringLiteral("modifyCategory");
inline const QString openSelectedRow = QStringLiteral("openSelectedRow");
inline const QString toolbarDelete = QStringLiteral("toolbarDelete");
inline const QString search = QStringLiteral("search");
inline const QString searchNext = QStringLiteral("searchNext");
inline const QString modifySchemes = QStringLiteral("modifySchemes");
inline const QString createThumbNails = QStringLiteral("createThumbNails");
inline const QString refreshTree = QStringLiteral("refreshTree");
inline const QString refreshTreeWithCriteria = QStringLiteral("refreshTreeWithCriteria");
inline const QString preferences = QStringLiteral("preferences");
inline const QString repairCatalog = QStringLiteral("repairCatalog");
inline const QString checkSite = QStringLiteral("checkSite");
inline const QString catalogTransmissions = QStringLiteral("catalogTransmissions");
inline const QString orders = QStringLiteral("orders");
inline const QString itemListing = QStringLiteral("itemListing");
inline const QString helpContents = QStringLiteral("helpContents");
inline const QString about = QStringLiteral("about");
} // namespace CommandId

// What the window does around a command before its handler runs, whoever carries the command out.
struct CommandTraits
{
    bool replacesCatalog = false; // puts another catalogue in use, so the leave check (unsaved edits) comes first
};

// The traits of the command named id; none for an id the table does not know.
CommandTraits commandTraits(const QString& id);

// A toolbar button; a separator has an empty key and nothing else.
struct ToolbarButton
{
    QString key;
    QString toolTip;
    QString commandId;
    QString description;

    bool isSeparator() const { return key.isEmpty(); }
};

// One line of a menu: a command, a divider line, or a submenu with its own entries.
struct MenuEntry
{
    enum Kind { Command, Divider, Submenu };

    Kind kind = Command;
    QString caption;
    QString commandId;
    QString shortcut; // in QKeySequence's portable text form, e.g. "Ctrl+X"
    std::vector<MenuEntry> entries; // a submenu's lines
};

struct Menu
{
    QString title;
    std::vector<MenuEntry> entries;
};

inline const QString catalogActionsMenuTitle = QStringLiteral("Catalog Actions");

const std::vector<ToolbarButton>& toolbarButtons();
const std::vector<Menu>& menuBarMenus();

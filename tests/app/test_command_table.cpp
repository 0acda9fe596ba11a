/*
 * Checks the command table behind the menu bar and toolbar. describe flattens the menus into one
 * line per entry, and these are compared as one text, while the toolbar buttons are compared field
 * by field. Two more tests cross-check the ids. Every toolbar command except the two tree ones
 * must have a menu entry, and only newCatalog and openCatalog may carry the replacesCatalog trait.
 */
#include "app/CommandTable.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One line per menu entry: "Menu/Submenu/Caption [Shortcut] -> id", "Menu/---" for a divider.
void describe(const QString& path, const std::vector<MenuEntry>& entries, QStringList& out)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Divider:
            out << path + QStringLiteral("/---");
            break;
        case MenuEntry::Submenu:
            // A submenu adds its caption to the path, so nested entries read, e.g., "Catalog
            // Actions/Items/Add Item".
            describe(path + QLatin1Char('/') + entry.caption, entry.entries, out);
            break;
        case MenuEntry::Command:
            // E.g. "File/Exit [Ctrl+X] -> exit"; an entry without a shortcut gets no brackets.
            out << path + QLatin1Char('/') + entry.caption
                    + (entry.shortcut.isEmpty() ? QString() : QStringLiteral(" [") + entry.shortcut + QLatin1Char(']'))
                    + QStringLiteral(" -> ") + entry.commandId;
            break;
        }
    }
}

QStringList describeMenus()
{
    QStringList out;
    // Menus are walked in menu-bar order and entries depth first, so the expected list is in
    // on-screen order.
    for (const Menu& menu : menuBarMenus())
        describe(menu.title, menu.entries, out);
    return out;
}

} // namespace

TEST(CommandTable, MenusHoldTheirEntriesInOrderWithShortcutsAndDividers)
{
    // Captions are compared character for character, spacing included, and each divider is a
    // "Tools/---" line in its place.
    const QStringList expected {
        QStringLiteral("File/New Catalog -> newCatalog"),
        QStringLiteral("File/Open Catalog -> openCatalog"),
        QStringLiteral("File/Generate Catalog -> generateCatalog"),
        QStringLiteral("File/View  Local Catalog -> viewLocalCatalog"),
        QStringLiteral("File/Import Items... -> importItems"),
        QStringLiteral("File/Export Items... -> exportItems"),
        QStringLiteral("File/Restore Snapshot... -> restoreSnapshot"),
        QStringLiteral("File/Exit [Ctrl+X] -> exit"),
        QStringLiteral("Catalog Actions/Items/Add Item -> addItem"),
        QStringLiteral("Catalog Actions/Items/Delete Item -> deleteItem"),
        QStringLiteral("Catalog Actions/Items/Modify Item -> modifyItem"),
        QStringLiteral("Catalog Actions/Categories/Add Category -> addCategory"),
        QStringLiteral("Catalog Actions/Categories/Delete Category -> deleteCategory"),
        QStringLiteral("Catalog Actions/Categories/Modify Category -> modifyCategory"),
        QStringLiteral("Tools/Search for Item or Category [Ctrl+S] -> search"),
        QStringLiteral("Tools/Search Next [Ctrl+N] -> searchNext"),
        QStringLiteral("Tools/---"),
        QStringLiteral("Tools/Modify Schemes -> modifySchemes"),
        QStringLiteral("Tools/Create Thumb Nails -> createThumbNails"),
        QStringLiteral("Tools/Refresh Tree [Ctrl+R] -> refreshTree"),
        QStringLiteral("Tools/Refresh Tree with Criteria -> refreshTreeWithCriteria"),
        QStringLiteral("Tools/---"),
        QStringLiteral("Tools/Preferences -> preferences"),
        QStringLiteral("Tools/Repair Catalog File -> repairCatalog"),
        QStringLiteral("Tools/Check Site -> checkSite"),
        QStringLiteral("Transmissions/Catalog Transmissions -> catalogTransmissions"),
        QStringLiteral("Transmissions/Orders -> orders"),
        QStringLiteral("Reports/Item Listing by Category -> itemListing"),
        QStringLiteral("Help/Contents -> helpContents"),
        QStringLiteral("Help/About -> about"),
    };
    // Joining the lines into one string makes a failure print both lists whole, so the first
    // differing entry shows in its context.
    EXPECT_EQ(describeMenus().join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST(CommandTable, ToolbarHasSeventeenKeyedButtonsInOrder)
{
    struct Expected
    {
        const char* key;
        const char* toolTip;
        QString id;
    };
    // An entry with an empty key, tooltip and id marks a separator; there are seventeen entries,
    // three of them separators.
    const std::vector<Expected> expected {
        {"new", "Start a New Catalog", CommandId::newCatalog},
        {"open", "Retrieve a previously created Catalog", CommandId::openCatalog},
        {"", "", {}},
        {"addcat", "Add a Category", CommandId::addCategory},
        {"additem", "Add an Item", CommandId::addItem},
        {"modify", "Modify Category or Item", CommandId::openSelectedRow},
        {"delete", "Delete Category or Item", CommandId::toolbarDelete},
        {"find", "Find an Item", CommandId::search},
        {"findnext", "Find next occurrence", CommandId::searchNext},
        {"", "", {}},
        {"create", "Generate Catalog", CommandId::generateCatalog},
        {"transmit", "Transmit Catalog to HOST", CommandId::catalogTransmissions},
        {"refresh", "Refresh Tree", CommandId::refreshTree},
        {"refresh2", "Refresh Tree with Criteria", CommandId::refreshTreeWithCriteria},
        {"print", "Print Item Listing", CommandId::itemListing},
        {"", "", {}},
        {"thumbs", "Create Thumbs", CommandId::createThumbNails},
    };
    const auto& buttons = toolbarButtons();
    // ASSERT, because the loop indexes both lists with the same i.
    ASSERT_EQ(buttons.size(), expected.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Reports the failing button's 1-based position.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(buttons[i].key, QLatin1String(expected[i].key));
        EXPECT_EQ(buttons[i].toolTip, QLatin1String(expected[i].toolTip));
        EXPECT_EQ(buttons[i].commandId, expected[i].id);
        // A button is a separator exactly when its key is empty.
        EXPECT_EQ(buttons[i].isSeparator(), buttons[i].key.isEmpty());
    }
    EXPECT_EQ(buttons.front().description, QStringLiteral("New Catalog"));
}

// A handler registered under an id must reach the menu entry and the button of the same command.
TEST(CommandTable, ToolbarCommandsAreMenuCommandsExceptTheTreeOnes)
{
    QSet<QString> menuIds;
    for (const QString& line : describeMenus()) {
        // An id is the text after " -> ", which is four characters long; divider lines have no
        // arrow and are skipped.
        const qsizetype arrow = line.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0)
            menuIds.insert(line.mid(arrow + 4));
    }
    for (const ToolbarButton& button : toolbarButtons()) {
        // These two act on the tree's selected row and have no menu entry.
        if (button.isSeparator() || button.commandId == CommandId::openSelectedRow
            || button.commandId == CommandId::toolbarDelete)
            continue;
        EXPECT_TRUE(menuIds.contains(button.commandId)) << button.key.toStdString();
    }
}

// The window asks the leave check (unsaved edits) before these alone; a command that forgot the trait would drop
// the edits unasked, one that gained it would ask needlessly.
TEST(CommandTable, OnlyNewAndOpenCatalogReplaceTheCatalogue)
{
    QSet<QString> ids;
    for (const QString& line : describeMenus()) {
        const qsizetype arrow = line.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0)
            ids.insert(line.mid(arrow + 4));
    }
    // The toolbar's ids are added to the menus' ids, since the trait check must cover both.
    for (const ToolbarButton& button : toolbarButtons())
        ids.insert(button.commandId);
    // An unknown id checks that the traits of an unlisted command do not claim to replace the
    // catalogue.
    ids.insert(QStringLiteral("noSuchCommand"));
    QStringList replacing;
    for (const QString& id : ids) {
        if (commandTraits(id).replacesCatalog)
            replacing << id;
    }
    // QSet gives no order, so the list is sorted before it is compared with the expected ids,
    // which are in sorted order.
    replacing.sort();
    EXPECT_EQ(replacing, (QStringList {CommandId::newCatalog, CommandId::openCatalog}));
}

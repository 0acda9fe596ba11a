/*
 * Turns the shared command tables into Qt widgets, without running any command itself. fillMenuBar
 * walks the menu tables and, through the recursive addEntries, adds separators, submenus and
 * actions; each action calls run with its command id. makeCommandToolBar walks the toolbar buttons
 * and makes icon-only actions that call click with their key. iconFor supplies the pictures,
 * preferring the desktop theme's icon and falling back to a style pixmap, or to the drawn printer
 * for "print".
 */
#include "app/ui/CommandWidgets.h"

#include "app/CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>

namespace {

// Recurses for submenus, so nesting of any depth in the table becomes nested QMenus; each lambda
// holds its own copy of run, so the caller's function object need not outlive the menu.
void addEntries(QMenu* menu, const std::vector<MenuEntry>& entries, const std::function<void(const QString&)>& run)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Divider:
            menu->addSeparator();
            break;
        case MenuEntry::Submenu:
            addEntries(menu->addMenu(entry.caption), entry.entries, run);
            break;
        case MenuEntry::Command: {
            QAction* action = menu->addAction(entry.caption);
            // The command id doubles as the action's object name, so an action can be found by its
            // id.
            action->setObjectName(entry.commandId);
            // PortableText reads the table's shortcut in its platform-neutral form, such as
            // "Ctrl+O".
            if (!entry.shortcut.isEmpty())
                action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
            // With the menu as context, the connection goes away when the menu is destroyed.
            QObject::connect(action, &QAction::triggered, menu, [run, id = entry.commandId] { run(id); });
            break;
        }
        }
    }
}

// A printer, drawn: the style has no picture of one, and its nearest (a floppy disk) says "save".
QIcon printerIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 48), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 9)); // paper going in
    p.setBrush(QColor(112, 112, 124));
    // The grey body is drawn after the incoming paper, so it covers the paper's bottom strip from
    // 11.5 to 12.5.
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2);
    p.setBrush(Qt::white);
    // This page overlaps the body from 18.5 to 22.5 and is drawn over it.
    p.drawRect(QRectF(8.5, 18.5, 15, 10)); // the printed page
    p.drawLine(QPointF(11, 22.5), QPointF(21, 22.5));
    p.drawLine(QPointF(11, 25.5), QPointF(18, 25.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 90));
    p.drawEllipse(QPointF(24.5, 15), 1.3, 1.3);
    return QIcon(pixmap);
}

// The buttons are pictures only; their tool tips name them.
QIcon iconFor(const QString& key, const QStyle* style)
{
    // A theme printer icon wins when the desktop theme has one; the drawn printer is only the
    // fallback.
    if (key == QLatin1String("print"))
        return QIcon::fromTheme(QStringLiteral("document-print"), printerIcon());
    // Each key maps to a theme name and the style pixmap used when the theme lacks it; the table
    // is built once, on the first call that gets past "print".
    static const QHash<QString, std::pair<const char*, QStyle::StandardPixmap>> icons {
        {QStringLiteral("new"), {"document-new", QStyle::SP_FileIcon}},
        {QStringLiteral("open"), {"document-open", QStyle::SP_DialogOpenButton}},
        {QStringLiteral("addcat"), {"folder-new", QStyle::SP_FileDialogNewFolder}},
        {QStringLiteral("additem"), {"list-add", QStyle::SP_FileDialogStart}},
        {QStringLiteral("modify"), {"document-edit", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("delete"), {"edit-delete", QStyle::SP_TrashIcon}},
        {QStringLiteral("find"), {"edit-find", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("findnext"), {"go-next", QStyle::SP_ArrowForward}},
        {QStringLiteral("create"), {"system-run", QStyle::SP_ComputerIcon}},
        {QStringLiteral("transmit"), {"network-server", QStyle::SP_DriveNetIcon}},
        {QStringLiteral("refresh"), {"view-refresh", QStyle::SP_BrowserReload}},
        {QStringLiteral("refresh2"), {"view-filter", QStyle::SP_FileDialogListView}},
        {QStringLiteral("thumbs"), {"image-x-generic", QStyle::SP_DesktopIcon}},
    };
    const auto found = icons.constFind(key);
    // A key missing from the table gets a null icon.
    if (found == icons.constEnd())
        return {};
    return QIcon::fromTheme(QLatin1String(found->first), style->standardIcon(found->second));
}

} // namespace

// Returns the menu whose title equals catalogActionsMenuTitle; with no such table it returns
// nullptr, and with several the last one wins.
QMenu* fillMenuBar(QMenuBar* bar, const std::function<void(const QString&)>& run)
{
    QMenu* catalogActions = nullptr;
    for (const Menu& table : menuBarMenus()) {
        QMenu* menu = bar->addMenu(table.title);
        addEntries(menu, table.entries, run);
        if (table.title == catalogActionsMenuTitle)
            catalogActions = menu;
    }
    return catalogActions;
}

QToolBar* makeCommandToolBar(QWidget* parent, const std::function<void(const QString&)>& click)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("catalog action buttons"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.isSeparator()) {
            bar->addSeparator();
            continue;
        }
        // Each action is parented to the bar, which deletes it; the tool tip is the button's only
        // visible name, and the What's This text carries the longer description.
        auto* action = new QAction(iconFor(button.key, bar->style()), QString(), bar);
        action->setObjectName(button.key);
        action->setToolTip(button.toolTip);
        action->setWhatsThis(button.description);
        QObject::connect(action, &QAction::triggered, bar, [click, key = button.key] { click(key); });
        bar->addAction(action);
    }
    return bar;
}

#include "app/ui/CommandWidgets.h"

#include "app/CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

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
            action->setObjectName(entry.commandId);
            if (!entry.shortcut.isEmpty())
                action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
            QObject::connect(action, &QAction::triggered, menu, [run, id = entry.commandId] { run(id); });
            break;
        }
        }
    }
}

// The buttons are pictures only, so that the "print" button, which has no tool tip, shows none.
QIcon iconFor(const QString& key, const QStyle* style)
{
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
        {QStringLiteral("print"), {"document-print", QStyle::SP_DialogSaveButton}},
        {QStringLiteral("thumbs"), {"image-x-generic", QStyle::SP_DesktopIcon}},
    };
    const auto found = icons.constFind(key);
    if (found == icons.constEnd())
        return {};
    return QIcon::fromTheme(QLatin1String(found->first), style->standardIcon(found->second));
}

} // namespace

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
        auto* action = new QAction(iconFor(button.key, bar->style()), QString(), bar);
        action->setObjectName(button.key);
        action->setToolTip(button.toolTip);
        action->setWhatsThis(button.description);
        QObject::connect(action, &QAction::triggered, bar, [click, key = button.key] { click(key); });
        bar->addAction(action);
    }
    return bar;
}

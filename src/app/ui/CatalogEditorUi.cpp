#include "app/ui/CatalogEditorUi.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowContext.h"
#include "editor/CatalogEditor.h"
#include "editor/ui/CatalogTreeView.h"
#include "editor/ui/CategoryDialog.h"
#include "editor/ui/ItemDialog.h"
#include "editor/ui/PreviewWindow.h"
#include "editor/ui/TreeRefreshDialog.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"

#include <QPointer>

CatalogEditor& installCatalogEditor(MainWindow& window, AppState& state, ColorChooser& colors)
{
    auto* owner = new WindowOwned<CatalogEditor>(window, state, colors);
    CatalogEditor& editor = owner->logic;

    window.setSettingsPageWidget(ItemsCatsPage, new CatalogTreeView(editor.tree(), editor.commands()));

    auto* categoryDialog = new CategoryDialog(editor.categoryEditor(), &window);
    editor.categoryEditor().hooks.show = [categoryDialog] { categoryDialog->run(); };
    editor.categoryEditor().hooks.hide = [categoryDialog] { categoryDialog->done(QDialog::Accepted); };

    auto* itemDialog = new ItemDialog(editor.itemEditor(), &window);
    editor.itemEditor().hooks.show = [itemDialog, &window] {
        itemDialog->setShipClassEntries(window.shipClassList());
        itemDialog->run();
    };
    editor.itemEditor().hooks.hide = [itemDialog] { itemDialog->done(QDialog::Accepted); };

    // Made at the first preview: the web engine behind it is heavy to start.
    editor.preview().show = [&window, preview = QPointer<PreviewWindow>()](const QUrl& page) mutable {
        if (!preview)
            preview = new PreviewWindow(&window);
        preview->showPage(page);
    };

    auto* treeRefreshDialog = new TreeRefreshDialog(editor.treeRefresh(), &window);
    editor.treeRefresh().hooks.hide = [treeRefreshDialog] { treeRefreshDialog->done(QDialog::Accepted); };
    editor.commands().hooks.openTreeRefresh = [treeRefreshDialog] { treeRefreshDialog->run(); };
    window.setCommand(CommandId::search, [&editor] { editor.search().search(); });
    window.setCommand(CommandId::searchNext, [&editor] { editor.search().searchNext(); });

    TreeCommands& commands = editor.commands();
    const auto command = [&window, &commands](const QString& id, void (TreeCommands::*run)()) {
        window.setCommand(id, [&commands, run] { (commands.*run)(); });
    };
    command(CommandId::addCategory, &TreeCommands::addCategory);
    command(CommandId::addItem, &TreeCommands::addItem);
    command(CommandId::modifyItem, &TreeCommands::modifyItem);
    command(CommandId::deleteItem, &TreeCommands::deleteItem);
    command(CommandId::modifyCategory, &TreeCommands::modifyCategory);
    command(CommandId::deleteCategory, &TreeCommands::deleteCategory);
    command(CommandId::openSelectedRow, &TreeCommands::openSelectedRow);
    command(CommandId::toolbarDelete, &TreeCommands::toolbarDelete);
    command(CommandId::refreshTree, &TreeCommands::refreshTree);
    command(CommandId::refreshTreeWithCriteria, &TreeCommands::refreshTreeWithCriteria);
    return editor;
}

/*
 * Wires the catalogue editor into the main window. The editor's tree view becomes the Items/Cats
 * settings page. Its category, item and tree-refresh dialogs are opened and closed by session
 * events. Previews show in one window that is made on demand. The search and tree commands are
 * bound to the editor's operations, and the editor is returned to the caller.
 */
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
    // The command lambdas below capture references into owner->logic, so the editor must live as
    // long as the window's commands can run.
    auto* owner = new WindowOwned<CatalogEditor>(window, state, colors);
    CatalogEditor& editor = owner->logic;

    window.setSettingsPageWidget(ItemsCatsPage, new CatalogTreeView(editor.tree(), editor.commands()));

    SessionEvents* events = &state.events;
    auto* categoryDialog = new CategoryDialog(editor.categoryEditor(), &window);
    QObject::connect(events, &SessionEvents::categoryEditorOpened, categoryDialog, &CategoryDialog::run);
    // When the editor reports that it is closed, the dialog is ended with QDialog::Accepted.
    QObject::connect(events, &SessionEvents::categoryEditorClosed, categoryDialog,
        [categoryDialog] { categoryDialog->done(QDialog::Accepted); });

    auto* itemDialog = new ItemDialog(editor.itemEditor(), &window);
    QObject::connect(events, &SessionEvents::itemEditorOpened, itemDialog, [itemDialog, &window] {
        // The ship class entries are read from the window each time the dialog opens, so changes
        // made since the last opening show.
        itemDialog->setShipClassEntries(window.shipClassList());
        itemDialog->run();
    });
    QObject::connect(
        events, &SessionEvents::itemEditorClosed, itemDialog, [itemDialog] { itemDialog->done(QDialog::Accepted); });

    // Made at the first preview: the web engine behind it is heavy to start.
    QObject::connect(events, &SessionEvents::pageReadyToPreview, &window,
        [&window, preview = QPointer<PreviewWindow>()](const QUrl& page) mutable {
            // The QPointer becomes null if the preview window is destroyed, so a deleted preview
            // is made anew for the next page.
            if (!preview)
                preview = new PreviewWindow(&window);
            preview->showPage(page);
        });

    auto* treeRefreshDialog = new TreeRefreshDialog(editor.treeRefresh(), &window);
    QObject::connect(events, &SessionEvents::treeRefreshWanted, treeRefreshDialog, &TreeRefreshDialog::run);
    QObject::connect(events, &SessionEvents::treeRefreshClosed, treeRefreshDialog,
        [treeRefreshDialog] { treeRefreshDialog->done(QDialog::Accepted); });
    window.setCommand(CommandId::search, [&editor] { editor.search().search(); });
    window.setCommand(CommandId::searchNext, [&editor] { editor.search().searchNext(); });

    TreeCommands& commands = editor.commands();
    // This binds a command id to a TreeCommands member through a pointer to member, called on the
    // editor's commands when the command runs.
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

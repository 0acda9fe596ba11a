/*
 * Registers the item listing command, which builds a listing by category and shows it in a modal
 * preview. It also watches the "Reports" menu, so that opening it with no catalogue file named
 * first shows a message. The menu is found by its caption; without such a menu no watch is set up.
 */
#include "app/ui/ReportCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "tools/ItemListing.h"
#include "tools/ui/ItemListingPreview.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

QMenu* reportsMenu(MainWindow& window)
{
    // The first top-level action with a submenu and the exact caption "Reports" wins.
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == QLatin1String("Reports"))
            return action->menu();
    }
    return nullptr;
}

void watchReportsMenu(MainWindow& window, AppState& state)
{
    QMenu* menu = reportsMenu(window);
    if (!menu)
        return;
    // The message cannot open under the menu's mouse grab: the menu closes, the message shows, and the menu
    // opens again, this time without a word.
    auto reopening = std::make_shared<bool>(false);
    // The shared flag is set just before the menu is opened again, so the aboutToShow of that
    // reopening clears it and returns without a second message.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&window, &state, menu, reopening] {
        if (std::exchange(*reopening, false) || !state.catalogFileName.isEmpty())
            return;
        // A zero timer lets the opening under way finish before the menu is closed for the
        // message.
        QTimer::singleShot(0, menu, [&window, &state, menu, reopening] {
            menu->close();
            reportsMenuOpened(state, window.interaction());
            *reopening = true;
            window.menuBar()->setActiveAction(menu->menuAction());
            // When making the action active did not show the menu, the flag is cleared so the next
            // real opening still gets the message.
            if (!menu->isVisible())
                *reopening = false;
        });
    });
}

} // namespace

void installReportCommands(MainWindow& window, AppState& state)
{
    window.setCommand(CommandId::itemListing, [&window, &state] {
        std::optional<ItemListing> listing = itemListingByCategory(state, window.interaction());
        if (!listing)
            return;
        // The listing is moved into the preview, which runs modally and is destroyed when exec
        // returns.
        ItemListingPreview preview(std::move(*listing), &window);
        preview.exec();
    });
    watchReportsMenu(window, state);
}

#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowAssembly.h"
#include "editor/CatalogEditor.h"
#include "editor/CatalogTree.h"
#include "editor/ui/CatalogTreeModel.h"
#include "editor/ui/CatalogTreeView.h"
#include "session/AppState.h"
#include "support/ModelContract.h"
#include "support/QtPrint.h"
#include "support/TestHome.h"
#include "support/WindowScriptedInteraction.h"

#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window on home's program directory, assembled as the program assembles it; the scripted user answers.
struct AssembledOnHome
{
    explicit AssembledOnHome(const TestHome& home)
    {
        state.programDir = home.path();
        ui.attach(window, state);
        window.setInteraction(&ui);
        assembled = assembleWindow(window, state);
        if (auto* view = qobject_cast<CatalogTreeView*>(window.catalogTree()))
            models.watch(view->treeModel());
        if (auto* grid = window.findChild<QTableView*>(QStringLiteral("shippingGrid")))
            models.watch(grid->model());
    }

    AppState state;
    MainWindow window {state};
    WindowScriptedInteraction ui;
    AssembledWindow assembled;
    ModelContract models; // after the window: stops watching before the models go
};

// The first start shows the demo catalogue's tree at once and tells the user what to do next; the next start
// reopens the catalogue last used, its tree built too.
TEST(WindowAssembly, EveryStartShowsTheTreeOfTheCatalogueInUse)
{
    TestHome home;
    for (const bool first : {true, false}) {
        AssembledOnHome w(home);
        ASSERT_TRUE(startWindow(w.window, w.state));
        EXPECT_TRUE(w.state.catalogFileName.endsWith(QStringLiteral("ct_demo.mdb"))) << first;
        EXPECT_GT(w.assembled.editor->tree().rowCount(), 5) << first;
        EXPECT_GE(w.assembled.editor->tree().findText(QStringLiteral("Candles")), 0) << first;
        EXPECT_EQ(w.ui.messages().contains(QStringLiteral("info: ") + firstStartNextSteps), first);
        EXPECT_EQ(w.models.failures(), QStringList()) << first;
    }
}

// Every command of the menus and the toolbar has a handler in the assembled window.
TEST(WindowAssembly, EveryMenuCommandHasAHandler)
{
    TestHome home;
    AssembledOnHome w(home);
    QStringList ids;
    std::function<void(const std::vector<MenuEntry>&)> collect = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& entry : entries) {
            if (entry.kind == MenuEntry::Command)
                ids << entry.commandId;
            collect(entry.entries);
        }
    };
    for (const Menu& menu : menuBarMenus())
        collect(menu.entries);
    for (const ToolbarButton& button : toolbarButtons()) {
        if (!button.isSeparator())
            ids << button.commandId;
    }
    QStringList missing;
    for (const QString& id : ids) {
        if (!w.window.hasCommand(id))
            missing << id;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

} // namespace

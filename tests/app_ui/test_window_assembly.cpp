#include "app/CommandTable.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WindowAssembly.h"
#include "editor/CatalogEditor.h"
#include "editor/CatalogTree.h"
#include "session/AppState.h"
#include "support/QtPrint.h"
#include "support/TestHome.h"
#include "support/WindowScriptedInteraction.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The first start shows the demo catalogue's tree at once and tells the user what to do next; the next start
// reopens the catalogue last used, its tree built too.
TEST(WindowAssembly, EveryStartShowsTheTreeOfTheCatalogueInUse)
{
    TestHome home;
    for (const bool first : {true, false}) {
        AppState state;
        state.programDir = home.path();
        MainWindow window(state);
        WindowScriptedInteraction ui;
        ui.attach(window, state);
        window.setInteraction(&ui);
        AssembledWindow assembled = assembleWindow(window, state);
        ASSERT_TRUE(startWindow(window, state, assembled));
        EXPECT_TRUE(state.catalogFileName.endsWith(QStringLiteral("ct_demo.mdb"))) << first;
        EXPECT_GT(assembled.editor->tree().rowCount(), 5) << first;
        EXPECT_GE(assembled.editor->tree().findText(QStringLiteral("Candles")), 0) << first;
        EXPECT_EQ(ui.messages().contains(QStringLiteral("info: ") + firstStartNextSteps), first);
    }
}

// Every command of the menus and the toolbar has a handler in the assembled window.
TEST(WindowAssembly, EveryMenuCommandHasAHandler)
{
    TestHome home;
    AppState state;
    state.programDir = home.path();
    MainWindow window(state);
    WindowScriptedInteraction ui;
    ui.attach(window, state);
    window.setInteraction(&ui);
    assembleWindow(window, state);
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
        if (!window.hasCommand(id))
            missing << id;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

} // namespace

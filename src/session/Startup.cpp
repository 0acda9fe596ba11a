#include "session/Startup.h"

#include "session/AppState.h"
#include "session/FirstRun.h"
#include "session/Interaction.h"
#include "session/SchemeChoice.h"
#include "session/SettingsPage.h"

#include <QDir>

QStringList shipClassEntries()
{
    QStringList entries;
    for (int i = 1; i <= 10; ++i)
        entries << QStringLiteral(" %1").arg(i);
    return entries;
}

bool startUp(AppState& state, Interaction& ui, const StartupHooks& hooks)
{
    ui.busy(true);
    ui.pumpEvents();
    QDir::setCurrent(state.programDir);

    try {
        state.configDb = Database::open(state.programDir + QStringLiteral("config.mdb"), {QStringLiteral("schemes")});
    } catch (const DatabaseError& error) {
        ui.busy(false);
        ui.info(error.text());
        return false;
    }

    if (hooks.fillSchemeList)
        hooks.fillSchemeList(fillSchemeList(state));
    state.catalogFileName.clear();
    if (hooks.fillShipClassLists)
        hooks.fillShipClassLists(shipClassEntries());
    if (hooks.recordTabWidthRatio)
        hooks.recordTabWidthRatio();
    state.showSettingsPage(ItemsCatsPage);

    runFirstRunSetup(state, ui, hooks);

    if (hooks.showMainWindow)
        hooks.showMainWindow();
    ui.busy(false);
    return true;
}

/*
 * Runs the start sequence. It opens config.mdb, sends the scheme list, the ship classes and the
 * settings-read signal, shows the first settings page, runs the first-run setup and signals the
 * end. The busy state is switched off on both ways out.
 */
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

bool startUp(AppState& state, Interaction& ui)
{
    ui.busy(true);
    ui.pumpEvents();
    // Relative paths used later then resolve inside the program directory.
    QDir::setCurrent(state.programDir);

    try {
        state.configDb = Database::open(state.programDir + QStringLiteral("config.mdb"), {QStringLiteral("schemes")});
    } catch (const DatabaseError& error) {
        ui.busy(false);
        ui.info(error.text());
        return false;
    }

    Q_EMIT state.events.schemeListChanged(fillSchemeList(state));
    state.catalogFileName.clear();
    Q_EMIT state.events.shipClassesListed(shipClassEntries());
    Q_EMIT state.events.settingsRead();
    state.showSettingsPage(ItemsCatsPage);

    // Its result is ignored; only a failure to open config.mdb makes startUp return false.
    runFirstRunSetup(state, ui);

    Q_EMIT state.events.startupFinished();
    ui.busy(false);
    return true;
}

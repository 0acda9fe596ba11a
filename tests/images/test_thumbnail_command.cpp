/*
 * Runs createThumbNails with a scripted interaction for three catalogue states and compares what
 * it logs, whether it calls the dialog callback, and the busy-pointer depth left behind. An empty
 * catalogue name only tells the user and switches to page 0. A named but unready catalogue
 * switches to page 6 and warns. A ready one reaches the dialog with nothing logged.
 */
#include "images/ThumbnailCommand.h"
#include "session/AppState.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

TEST(CreateThumbNails, TheCatalogueGuardComesFirst)
{
    struct Case
    {
        const char* catalog;
        bool ready;
        QStringList log;
        bool dialog;
    };
    const Case cases[] = {
        {"", false, {QStringLiteral("info: You must Select or Create a CATALOG!"), QStringLiteral("page: 0")}, false},
        {"/x/ct_a.mdb", false,
            {QStringLiteral("page: 6"),
                QStringLiteral("info: The paths for this project are invalid, Please correct!")},
            false},
        {"/x/ct_a.mdb", true, {}, true},
    };
    for (const Case& c : cases) {
        AppState state;
        state.catalogFileName = QLatin1String(c.catalog);
        state.catalogReady = c.ready;
        ScriptedInteraction ui;
        ui.recordPageSwitches(state);
        bool dialog = false;
        createThumbNails(state, ui, [&] { dialog = true; });
        EXPECT_EQ(ui.log, c.log) << c.catalog;
        EXPECT_EQ(dialog, c.dialog) << c.catalog;
        // Without a catalogue the normal pointer is shown after the first page.
        EXPECT_EQ(ui.busyDepth, QString::fromLatin1(c.catalog).isEmpty() ? -1 : 0) << c.catalog;
    }
}

} // namespace

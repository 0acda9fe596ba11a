/*
 * Checks how a toolbar click and the catalogue actions menu respond to the catalogue state. With a
 * named catalogue whose paths are invalid, most keys switch to the paths page, show the
 * invalid-paths text and do not run, while new and open run anyway. Every key that runs switches
 * to the items page.
 */
#include "session/AppState.h"
#include "session/SettingsPage.h"
#include "session/ToolbarClick.h"
#include "support/ScriptedInteraction.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct ClickCase
{
    const char* name;
    const char* catalogFileName;
    bool catalogReady;
    const char* key;
    bool runs;
    QStringList log;
};

// Expected log entries, in the "page: N" form that recordPageSwitches logs.
const QString pathsPage = QStringLiteral("page: %1").arg(PathsPage);
const QString itemsPage = QStringLiteral("page: %1").arg(ItemsCatsPage);
const QString pathsInvalid = QStringLiteral("info: The paths for this project are invalid, Please correct!");

class ToolbarClickTest : public testing::TestWithParam<ClickCase>
{
};

} // namespace

TEST_P(ToolbarClickTest, ChecksPathsThenShowsTheTree)
{
    const ClickCase& c = GetParam();
    AppState state;
    state.catalogFileName = QString::fromLatin1(c.catalogFileName);
    state.catalogReady = c.catalogReady;
    ScriptedInteraction ui;
    ui.recordPageSwitches(state);

    EXPECT_EQ(toolbarClick(state, ui, QString::fromLatin1(c.key)), c.runs);
    EXPECT_EQ(ui.log, c.log);
}

// The exemption is by exact key: "NEW" is stopped where "new" runs. An empty catalogue name skips
// the path check altogether.
INSTANTIATE_TEST_SUITE_P(Keys, ToolbarClickTest,
    testing::Values(
        ClickCase {"invalidPathsStopAddcat", "ct_demo.mdb", false, "addcat", false, {pathsPage, pathsInvalid}},
        ClickCase {"invalidPathsStopPrint", "/home/shop/ct_a.mdb", false, "print", false, {pathsPage, pathsInvalid}},
        ClickCase {"invalidPathsLetNewRun", "ct_demo.mdb", false, "new", true, {itemsPage}},
        ClickCase {"invalidPathsLetOpenRun", "ct_demo.mdb", false, "open", true, {itemsPage}},
        ClickCase {"readyCatalogRuns", "ct_demo.mdb", true, "create", true, {itemsPage}},
        // Without a catalogue the command itself gives its own message.
        ClickCase {"noCatalogRuns", "", false, "refresh", true, {itemsPage}},
        // Only the exact keys are exempt.
        ClickCase {"keyCaseMatters", "ct_demo.mdb", false, "NEW", false, {pathsPage, pathsInvalid}}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(CatalogActionsMenu, WithoutCatalogTellsTheUserToSelectOne)
{
    AppState state;
    ScriptedInteraction ui;
    EXPECT_FALSE(catalogActionsMenuOpened(state, ui));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: You must select a Catalog First!")});
}

// The menu checks only that a catalogue is named, not catalogReady.
TEST(CatalogActionsMenu, WithCatalogOpensSilentlyEvenWithInvalidPaths)
{
    AppState state;
    state.catalogFileName = QStringLiteral("ct_demo.mdb");
    state.catalogReady = false;
    ScriptedInteraction ui;
    EXPECT_TRUE(catalogActionsMenuOpened(state, ui));
    EXPECT_TRUE(ui.log.isEmpty());
}

/*
 * Checks how PageSwitch::pageChosen reacts to the catalogue state. With no catalogue file it shows
 * a message and stays on Items/Cats. With a catalogue that is not ready it redirects to Paths and
 * shows the invalid-paths message. Otherwise it simply loads the chosen page. Each case runs the
 * real switch against a TabsInteraction whose log collects messages, tab changes ("page: N") and,
 * through the settingsPageShown signal, page loads ("load N"), so their relative order is part of
 * what is checked.
 */
#include "SettingsFixture.h"
#include "session/SettingsPage.h"
#include "settings/PathsSettings.h"
#include "support/QtPrint.h"

namespace {

const QString noCatalog = QStringLiteral("info: You must Select or Create a CATALOG!");
const QString invalidPathsMessage = QStringLiteral("info: The paths for this project are invalid, Please correct!");

// One parameterised case. catalogue sets catalogFileName, ready sets catalogReady, a nonzero from
// is chosen first to set the starting page, to is the choice under test, and shown is the expected
// currentPage afterwards.
struct SwitchCase
{
    const char* name;
    bool catalogue;
    bool ready;
    int from;
    int to;
    QStringList log; // what the user sees, with each page's loading as "load N"
    int shown;
};

class PageSwitchRules : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P(PageSwitchRules, FollowTheCatalogueState)
{
    const SwitchCase& c = GetParam();
    AppState state;
    if (c.catalogue)
        state.catalogFileName = QStringLiteral("/somewhere/ct_test.mdb");
    state.catalogReady = c.ready;
    PageSwitch pages;
    TabsInteraction ui(pages, state);
    // Loads are appended to the same log the interaction writes to, so a case can require, for
    // example, the tab change before the load and the message after it.
    QObject::connect(&state.events, &SessionEvents::settingsPageShown,
        [&ui](int page) { ui.log << QStringLiteral("load %1").arg(page); });
    if (c.from != 0)
        pages.pageChosen(state, ui, c.from);
    // Only the effects of the choice under test are compared; whatever the preliminary choice
    // logged is discarded here.
    ui.log.clear();

    pages.pageChosen(state, ui, c.to);

    EXPECT_EQ(ui.log, c.log);
    EXPECT_EQ(pages.currentPage(), c.shown);
    // Any busy state entered during the switch must have been left again.
    EXPECT_EQ(ui.busyDepth, 0);
}

// The expected logs pin down page numbers: ItemsCatsPage loads as 0, OrderFieldsPage as 5 and
// PathsPage as 6. In the redirect cases the invalid-paths message comes after Paths is loaded,
// while choosing Paths itself while not ready only loads it.
INSTANTIATE_TEST_SUITE_P(Cases, PageSwitchRules,
    ::testing::Values(SwitchCase {"NoCatalogueKeepsItemsCats", false, false, 0, ShippingPage,
                          {noCatalog, "page: 0", "load 0"}, ItemsCatsPage},
        SwitchCase {"NoCatalogueStillShowsItemsCats", false, false, 0, ItemsCatsPage, {}, ItemsCatsPage},
        SwitchCase {"SamePageDoesNothing", true, true, TaxesPage, TaxesPage, {}, TaxesPage},
        SwitchCase {"ReadyCatalogueLoadsThePage", true, true, 0, OrderFieldsPage, {"load 5"}, OrderFieldsPage},
        SwitchCase {"InvalidPathsLeadToPaths", true, false, 0, CompanyInformationPage,
            {"page: 6", "load 6", invalidPathsMessage}, PathsPage},
        SwitchCase {"InvalidPathsLeadToPathsFromItemsCatsToo", true, false, PathsPage, ItemsCatsPage,
            {"page: 6", "load 6", invalidPathsMessage}, PathsPage},
        SwitchCase {"InvalidPathsStillShowPaths", true, false, 0, PathsPage, {"load 6"}, PathsPage}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Saving a missing image folder keeps the user on "Paths" until valid paths are saved.
TEST(PageSwitch, InvalidSavedPathsHoldEveryPageUntilValidPathsAreSaved)
{
    CatalogueFixture f;
    PageSwitch pages;
    PathsSettings paths;
    TabsInteraction ui(pages, f.state);
    // Declared after paths, the listener is destroyed first, which disconnects the lambda that
    // calls paths.load before paths goes away.
    QObject listener; // goes before paths
    // Every time Paths is shown the PathsSettings page reloads from state, as the real page would.
    QObject::connect(&f.state.events, &SessionEvents::settingsPageShown, &listener, [&](int page) {
        if (page == PathsPage)
            paths.load(f.state, ui);
    });
    // The fixture's valid paths, kept so the test can put them back later.
    const CatalogPaths good = f.state.paths;
    pages.pageChosen(f.state, ui, PathsPage);

    const QString missing = f.home.file(QStringLiteral("no-such-folder/"));
    // Read before the failed update, so the unchanged profile value proves nothing was written.
    const QString stored = f.profile().text(QStringLiteral("Local image path"));
    f.state.paths = good;
    f.state.paths.localImagePath = missing;
    paths.update(f.state, ui); // the scripted user does not create the folder
    EXPECT_EQ(f.profile().text(QStringLiteral("Local image path")), stored) << "nothing is stored";
    EXPECT_FALSE(f.state.catalogReady);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[1].startsWith(invalidPathsMessage));

    // Every other page chosen while the saved paths are invalid lands back on Paths. The log is
    // cleared each round, so the single message belongs to that one switch.
    for (int page : {CompanyInformationPage, ShippingPage, CartTypePage, ItemsCatsPage}) {
        ui.log.clear();
        pages.pageChosen(f.state, ui, page);
        EXPECT_EQ(pages.currentPage(), PathsPage) << page;
        EXPECT_EQ(ui.messages(), QStringList {invalidPathsMessage}) << page;
    }

    ui.log.clear();
    // Saving valid paths again makes the catalogue ready, after which another page can be reached.
    f.state.paths = good; // the page shows the stored paths again; the user types the good ones
    paths.update(f.state, ui);
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Changes Saved!")});
    EXPECT_TRUE(f.state.catalogReady);
    pages.pageChosen(f.state, ui, TaxesPage);
    EXPECT_EQ(pages.currentPage(), TaxesPage);
}

} // namespace

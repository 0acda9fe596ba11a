/*
 * Checks UnsavedEdits::settle, which decides whether the user may leave a page. When a page
 * registered with setPage reports edits, it asks a three-way question named after the page. Yes
 * runs the page's save and leaves only if the edits are then gone, No runs its drop and leaves,
 * and Cancel stays with nothing done. Further tests check that the real settings pages report
 * edits against what they loaded or stored, and forget them on reload or after a successful
 * update.
 */
#include "SettingsFixture.h"
#include "session/SettingsPage.h"
#include "settings/CartTypeSettings.h"
#include "settings/CompanyInfoSettings.h"
#include "settings/PathsSettings.h"
#include "settings/ReturnPolicySettings.h"
#include "settings/UnsavedEdits.h"

namespace {

using Answer = Interaction::Answer;
// The question the interaction logs is built from the registered page's title.
const QString question = QStringLiteral("ask3: Save the changes to Return Policy?");

// A page with edits or without, whose saving may fail; records what was done to it.
struct FakePage
{
    bool edited = false;
    bool saveFails = false;
    QStringList done;

    // The lambdas capture this, so the FakePage must outlive the returned Page; each loop
    // iteration keeps both in one scope.
    UnsavedEdits::Page page()
    {
        return {QStringLiteral("Return Policy"), [this] { return edited; },
            [this](Interaction&) {
                done << QStringLiteral("save");
                // A failing save leaves the page edited, which is how settle learns the save did
                // not succeed.
                edited = saveFails;
            },
            [this](Interaction&) {
                done << QStringLiteral("drop");
                edited = false;
            }};
    }
};

TEST(UnsavedEdits, TheAnswerDecidesWhetherTheUserLeavesAndWhatHappensToTheEdits)
{
    struct Case
    {
        const char* name;
        bool edited;
        bool saveFails;
        std::optional<Answer> answer; // none: no question expected
        bool leaves;
        QStringList done;
    };
    const Case cases[] = {
        {"no edits: no question", false, false, std::nullopt, true, {}},
        {"Yes saves and leaves", true, false, Answer::Yes, true, {QStringLiteral("save")}},
        {"Yes that cannot save stays", true, true, Answer::Yes, false, {QStringLiteral("save")}},
        {"No drops and leaves", true, false, Answer::No, true, {QStringLiteral("drop")}},
        {"Cancel stays with the edits", true, false, Answer::Cancel, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePage fake;
        fake.edited = c.edited;
        fake.saveFails = c.saveFails;
        UnsavedEdits edits;
        edits.setPage(ReturnPolicyPage, fake.page());
        ScriptedInteraction ui;
        if (c.answer)
            ui.threeWayAnswers.enqueue(*c.answer);
        // settle returns whether the user may leave; the question is asked only when the page
        // reports edits.
        EXPECT_EQ(edits.settle(ReturnPolicyPage, ui), c.leaves);
        EXPECT_EQ(ui.messages(), c.answer ? QStringList {question} : QStringList {});
        EXPECT_EQ(fake.done, c.done);
        // Edits remain only after Cancel or a failed save.
        EXPECT_EQ(fake.edited, c.edited && (c.answer == Answer::Cancel || c.saveFails));
    }
}

TEST(UnsavedEdits, PagesWithoutWatchedEditsAreLeftFreely)
{
    UnsavedEdits edits;
    ScriptedInteraction ui;
    // Pages never registered, including the out-of-range -1 and 9, are left without any question.
    for (int page : {-1, int(ItemsCatsPage), int(ShippingPage), int(TaxesPage), 9})
        EXPECT_TRUE(edits.settle(page, ui)) << page;
    EXPECT_TRUE(ui.log.isEmpty());
}

// Each page that waits for UPDATE tells typing apart from what it loaded, and forgets it once stored.
TEST(UnsavedEdits, PagesKnowTheirEditsUntilStoredOrLoadedAgain)
{
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));

    // The callback passed in does nothing here; only edit tracking is under test.
    CompanyInfoSettings company([](AppState&, Interaction&, const QString&) {});
    company.load(f.state, f.ui);
    EXPECT_FALSE(company.hasChanges());
    company.setText(0, company.text(0) + QStringLiteral(" Ltd"));
    EXPECT_TRUE(company.hasChanges());
    company.load(f.state, f.ui);
    EXPECT_FALSE(company.hasChanges()) << "loading again drops the edit";
    company.setText(1, QStringLiteral("1 Other Street"));
    EXPECT_TRUE(company.update(f.state, f.ui));
    EXPECT_FALSE(company.hasChanges());
    // A start file pointing above the folder makes update fail, and the edit stays pending.
    company.setText(CompanyInfoSettings::startFileBox, QStringLiteral("../index.htm"));
    EXPECT_FALSE(company.update(f.state, f.ui));
    EXPECT_TRUE(company.hasChanges()) << "a refused UPDATE keeps the edit pending";

    ReturnPolicySettings policy;
    f.state.catalogDb->run(QStringLiteral("UPDATE [company profile] SET [return policy] = 'Line one\r\nLine two'"));
    policy.load(f.state, f.ui);
    // The comparison treats the stored CRLF and the text box's LF as the same text, so only a real
    // change counts.
    policy.setText(QStringLiteral("Line one\nLine two")); // as a text box gives it back
    EXPECT_FALSE(policy.hasChanges());
    policy.setText(QStringLiteral("Line one\nLine three"));
    EXPECT_TRUE(policy.hasChanges());
    EXPECT_TRUE(policy.update(f.state, f.ui));
    EXPECT_FALSE(policy.hasChanges());

    CartTypeSettings cart;
    cart.load(f.state, f.ui);
    EXPECT_FALSE(cart.hasChanges());
    // Picks whichever of 2 and 3 differs from the loaded selection, so the choice is always a
    // change.
    cart.select(cart.selected() == 2 ? 3 : 2);
    EXPECT_TRUE(cart.hasChanges());
    EXPECT_TRUE(cart.update(f.state, f.ui));
    EXPECT_FALSE(cart.hasChanges());
}

TEST(UnsavedEdits, PathsCompareTheBoxesWithTheStoredRow)
{
    CatalogueFixture f;
    PathsSettings paths;
    // Storing first makes the stored row match the boxes held in state, which hasChanges compares
    // against.
    ASSERT_TRUE(paths.update(f.state, f.ui));
    EXPECT_FALSE(PathsSettings::hasChanges(f.state));
    PathsSettings::setBox(f.state, 2, QStringLiteral("http://host/cgi-bin/"));
    EXPECT_TRUE(PathsSettings::hasChanges(f.state));
    paths.load(f.state, f.ui);
    EXPECT_FALSE(PathsSettings::hasChanges(f.state));
    // With no row to compare with there is nothing that could be saved either.
    PathsSettings::setBox(f.state, 2, QStringLiteral("http://host/cgi-bin/"));
    // Once the company profile row is gone, hasChanges reports false even though a box differs.
    f.removeCompanyProfile();
    EXPECT_FALSE(PathsSettings::hasChanges(f.state));
}

} // namespace

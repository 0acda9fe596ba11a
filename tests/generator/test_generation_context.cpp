/*
 * Tests loadGenerationContext, which takes an existing context, fills it from the company profile,
 * the scheme the profile names and the fields table, and returns it. Each result is passed back
 * into the next load, so the tests show what a reload changes and what it keeps. Fields set by the
 * caller are kept, scheme values and order options survive a scheme that is not found, and a
 * member whose column is gone keeps its value.
 */
#include "GeneratorFixture.h"

namespace {

using GenerationContextTest = GeneratorTest;

TEST_F(GenerationContextTest, ReadsCompanySchemeAndOrderOptionsButNotTheTarget)
{
    setProfile({{QStringLiteral("company name"), QStringLiteral("Acme Tools")},
        {QStringLiteral("Phone"), QStringLiteral("555-0100")},
        {QStringLiteral("email account"), QStringLiteral("shop@acme.test")},
        {QStringLiteral("Start File"), QStringLiteral("start.htm")},
        {QStringLiteral("home index bkg color"), QStringLiteral("#0000FF")},
        {QStringLiteral("carttype"), QStringLiteral("2")}});
    setScheme({{QStringLiteral("item style sheet"), QStringLiteral("/x/item.sty")},
        {QStringLiteral("toolbar vlink color"), QStringLiteral("#102030")}, {QStringLiteral("thumb height"), 0},
        {QStringLiteral("thumb width"), QVariant()}});
    // Three option rows with one name repeated, kept in stored order.
    for (const auto& [field, option] : {std::pair {"Size", "S"}, {"Color", "Red"}, {"Size", "M"}})
        addRow(*state.catalogDb, QStringLiteral("fields"),
            {{QStringLiteral("field name"), QLatin1String(field)}, {QStringLiteral("option"), QLatin1String(option)}});
    GenerationContext g;
    // linkPrefix and cgirunPath belong to the target, and the load must leave them as they are.
    g.linkPrefix = QStringLiteral("/shop/");
    g.cgirunPath = QStringLiteral("/cgi/");

    g = loadGenerationContext(state, ui, g);

    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(g.companyName, QStringLiteral("Acme Tools"));
    EXPECT_EQ(g.phone, QStringLiteral("555-0100"));
    EXPECT_EQ(g.emailAccount, QStringLiteral("shop@acme.test"));
    EXPECT_EQ(g.homeIndexBkgColor, QStringLiteral("#0000FF"));
    EXPECT_EQ(g.cartType, QStringLiteral("2"));
    EXPECT_EQ(g.startFile, QStringLiteral("start.htm"));
    // The start file is also copied into the app state.
    EXPECT_EQ(state.startFile, QStringLiteral("start.htm"));
    // With nothing stored for it, the credit link is the default.
    EXPECT_EQ(g.creditLink, defaultCreditLink);
    EXPECT_EQ(g.scheme.itemStyleSheet, QStringLiteral("/x/item.sty"));
    EXPECT_EQ(g.scheme.toolbarVlinkColor, QStringLiteral("#102030"));
    // A stored zero and a null both read as 0.
    EXPECT_EQ(g.scheme.thumbHeight, 0);
    EXPECT_EQ(g.scheme.thumbWidth, 0);
    ASSERT_EQ(g.orderOptions.size(), 3);
    EXPECT_EQ(g.orderOptions[1].fieldName, QStringLiteral("Color"));
    EXPECT_EQ(g.orderOptions[2].option, QStringLiteral("M"));
    EXPECT_EQ(g.linkPrefix, QStringLiteral("/shop/"));
    EXPECT_EQ(g.cgirunPath, QStringLiteral("/cgi/"));

    // A later load sees a changed profile and an emptied fields table.
    setProfile({{QStringLiteral("company name"), QVariant()}});
    state.catalogDb->run(QStringLiteral("DELETE FROM fields"));
    g = loadGenerationContext(state, ui, g);
    EXPECT_TRUE(g.companyName.isEmpty());
    EXPECT_TRUE(g.orderOptions.isEmpty());
}

TEST_F(GenerationContextTest, UnknownSchemeIsReportedOnEachLoadAndKeepsTheLastSchemeValues)
{
    GenerationContext g;
    setScheme({{QStringLiteral("home style sheet"), QStringLiteral("/x/home.sty")}});
    addRow(*state.catalogDb, QStringLiteral("fields"),
        {{QStringLiteral("field name"), QStringLiteral("Size")}, {QStringLiteral("option"), QStringLiteral("S")}});
    g = loadGenerationContext(state, ui, g);
    ASSERT_EQ(g.scheme.homeStyleSheet, QStringLiteral("/x/home.sty"));

    setProfile({{QStringLiteral("catalog scheme"), QStringLiteral("No such scheme")},
        {QStringLiteral("company name"), QStringLiteral("Still read")}});
    state.catalogDb->run(QStringLiteral("DELETE FROM fields"));
    // Loading twice reports twice, because the message is not remembered between loads.
    g = loadGenerationContext(state, ui, g);
    g = loadGenerationContext(state, ui, g);

    EXPECT_EQ(ui.messages(),
        QStringList({QStringLiteral("info: Scheme not Found!"), QStringLiteral("info: Scheme not Found!")}));
    // Profile values are still read when the scheme is missing.
    EXPECT_EQ(g.companyName, QStringLiteral("Still read"));
    EXPECT_EQ(g.scheme.homeStyleSheet, QStringLiteral("/x/home.sty"));
    // The fields table was emptied, yet the one option from the earlier load remains, just as the
    // scheme values do.
    EXPECT_EQ(g.orderOptions.size(), 1);
}

TEST_F(GenerationContextTest, SchemeIsFoundWithoutRegardToCase)
{
    GenerationContext g;
    setScheme({{QStringLiteral("thumb height"), 75}});
    // TEST in capitals matches the scheme named Test.
    setProfile({{QStringLiteral("catalog scheme"), QStringLiteral("TEST")}});
    g = loadGenerationContext(state, ui, g);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(g.scheme.thumbHeight, 75);
}

TEST_F(GenerationContextTest, MissingFieldLeavesItsMemberUnchanged)
{
    GenerationContext g;
    setProfile(
        {{QStringLiteral("logo"), QStringLiteral("new.gif")}, {QStringLiteral("city"), QStringLiteral("Springfield")}});
    // Dropping the logo column after writing to it leaves the load with no logo field, while city,
    // whose column remains, is still read.
    state.catalogDb->run(QStringLiteral("ALTER TABLE \"company profile\" DROP COLUMN \"logo\""));
    g.logo = QStringLiteral("old.gif");
    g = loadGenerationContext(state, ui, g);
    EXPECT_EQ(g.logo, QStringLiteral("old.gif"));
    EXPECT_EQ(g.city, QStringLiteral("Springfield"));
}

} // namespace

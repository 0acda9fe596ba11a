/*
 * Tests listing, choosing and applying colour schemes stored in the configuration database's
 * schemes table. The fixture writes one style sheet per sheet field, each naming a single picture
 * under images/, and completeScheme builds a row that passes every check. The tests cover the
 * order in which missing values are reported, name matching without regard to case, the question
 * about copying pictures, and the order in which pictures are copied into the shop's local image
 * folder. Messages are compared as ScriptedInteraction logs them, prefixed by their kind, such as
 * "ask:", "info:" or "plain:".
 */
#include "session/AppState.h"
#include "session/SchemeChoice.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {

// The exact question text, including its trailing space before the closing quote.
const QString schemeCopyQuestion
    = QStringLiteral("ask: Would you like to copy all Style Sheet Images into the Catalog ? ");
const QString allCopied = QStringLiteral("info: All images copied!");

// The values a scheme must hold to be chosen, in the order they are checked, with the message for each.
const std::pair<const char*, const char*> requiredValues[] = {
    {"framing style sheet 1", "No Scheme Frame Style Sheet!"},
    {"framing style sheet 2", "No Scheme Frame Style Sheet!"},
    {"coinfo style sheet", "No Scheme Company Info Style Sheet!"},
    {"home style sheet", "No Scheme Home Page Style Sheet!"},
    {"category style sheet", "No Scheme Category Page Style Sheet!"},
    {"item style sheet", "No Scheme Item Page Style Sheet!"},
    {"cat index bkg color", "No Scheme MENUTREE/BACKGROUND color!"},
    {"cat index frg color", "No Scheme MENUTREE/TEXT color!"},
    {"cat index link color", "No Scheme MENUTREE/LINK color!"},
    {"cat index vlink color", "No Scheme MENUTREE/VLINK color!"},
    {"cat page bkg color", "No Scheme CATEGORY PAGE/BACKGROUND color!"},
    {"cat page frg color", "No Scheme CATEGORY PAGE/TEXT color!"},
    {"cat page link color", "No Scheme CATEGORY PAGE/LINK color!"},
    {"cat page vlink color", "No Scheme CATEGORY PAGE/VLINK color!"},
    {"item bkg color", "No Scheme ITEM/BACKGROUND color!"},
    {"item frg color", "No Scheme ITEM/TEXT color!"},
    {"item link color", "No Scheme ITEM/LINK color!"},
    {"item vlink color", "No Scheme ITEM/VLINK color!"},
};

// Which style sheet names which picture: one picture per sheet, so the copy order shows in the messages.
const std::pair<const char*, const char*> styleSheets[] = {
    {"toolbar style sheet", "TOOLBAR.GIF"},
    {"framing style sheet 1", "FRAME1.GIF"},
    {"framing style sheet 2", "FRAME2.GIF"},
    {"item style sheet", "ITEM.GIF"},
    {"home style sheet", "HOME.GIF"},
    {"category style sheet", "CATEGORY.GIF"},
    {"coinfo style sheet", "COINFO.GIF"},
};

class SchemeChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.programDir = home.path();
        state.configDb = Database::open(home.file(QStringLiteral("config.mdb")), {QStringLiteral("schemes")});
        // Ends with a separator, because paths are formed by appending file names directly to it.
        state.paths.localImagePath = home.file(QStringLiteral("shop/html_loc/images/"));
        ASSERT_TRUE(QDir().mkpath(state.paths.localImagePath));
        // Each sheet is styles/<picture>.sty, for example styles/FRAME1.GIF.sty, and holds one img
        // tag naming images/FRAME1.GIF; sheetOf maps each field to that path.
        for (const auto& [field, picture] : styleSheets) {
            const QString sheet
                = home.file(QStringLiteral("styles/") + QLatin1String(picture) + QStringLiteral(".sty"));
            ASSERT_TRUE(writeBytes(sheet, QByteArray("<img src=\"images/") + picture + "\">\r\n"));
            sheetOf[QLatin1String(field)] = sheet;
        }
    }

    // A scheme that passes every check, with its colours as stored colours.
    QVariantMap completeScheme(const QString& name) const
    {
        QVariantMap values {{QStringLiteral("scheme name"), name}};
        for (auto it = sheetOf.cbegin(); it != sheetOf.cend(); ++it)
            values[it.key()] = it.value();
        // Four parts times four kinds give 16 colour fields, all set to the same colour value.
        for (const char* part : {"cat index", "cat page", "item", "toolbar"})
            for (const char* kind : {"bkg", "frg", "link", "vlink"})
                values[QStringLiteral("%1 %2 color").arg(QLatin1String(part), QLatin1String(kind))]
                    = QStringLiteral("#102030");
        values[QStringLiteral("thumb height")] = 80;
        values[QStringLiteral("thumb width")] = 90;
        return values;
    }

    void addScheme(const QVariantMap& values) { addRow(*state.configDb, QStringLiteral("schemes"), values); }

    void shipStyleImage(const QString& name)
    {
        // A shipped picture lives under styles/images/, and its content is its own name.
        ASSERT_TRUE(writeBytes(home.file(QStringLiteral("styles/images/")) + name, name.toUtf8()));
    }

    // Sorted by name, so comparisons do not depend on copy order.
    QStringList copiedImages() const { return QDir(state.paths.localImagePath).entryList(QDir::Files, QDir::Name); }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    QMap<QString, QString> sheetOf;
};

TEST_F(SchemeChoice, TheListHoldsEverySchemeInStoredOrder)
{
    const QStringList shipped = fillSchemeList(state);
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(shipped.first(), QStringLiteral("Toolbar on Top"));
    addScheme(completeScheme(QStringLiteral("Zebra")));
    addScheme(completeScheme(QStringLiteral("Apple's")));
    // New rows follow the shipped ones in insertion order, not alphabetically, so Zebra comes
    // before Apple's.
    EXPECT_EQ(fillSchemeList(state), (shipped + QStringList {QStringLiteral("Zebra"), QStringLiteral("Apple's")}));
}

TEST_F(SchemeChoice, AnUnknownNameIsAPlainMessage)
{
    // The quotes and OR in the name must still match no scheme, and nothing is loaded.
    chooseScheme(state, ui, QStringLiteral("Nothing' OR '1'='1"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("plain: Scheme Does not Exist!")});
    EXPECT_TRUE(state.carriedScheme.itemStyleSheet.isEmpty());

    // applyScheme reports an unknown name with its own message, shown as info rather than plain.
    applyScheme(state, ui, QStringLiteral("Nothing"));
    EXPECT_EQ(ui.log.last(), QStringLiteral("info: Scheme not Found!"));
}

TEST_F(SchemeChoice, TheFirstMissingValueInCheckingOrderIsNamed)
{
    // Row i lacks value i and every value after it, so only the checking order decides the message.
    for (size_t i = 0; i < std::size(requiredValues); ++i) {
        QVariantMap values = completeScheme(QStringLiteral("Lacking %1").arg(i));
        // Clears field i and every later one, alternating null and empty text, so both count as
        // missing. With i = 3, the home sheet is null, the category sheet is empty text, and the
        // message names the home page sheet.
        for (size_t j = i; j < std::size(requiredValues); ++j)
            values[QLatin1String(requiredValues[j].first)] = (j % 2) ? QVariant() : QVariant(QString());
        addScheme(values);
        ScriptedInteraction picked;
        chooseScheme(state, picked, values[QStringLiteral("scheme name")].toString());
        EXPECT_EQ(picked.log, QStringList {QStringLiteral("info: ") + QLatin1String(requiredValues[i].second)})
            << requiredValues[i].first;
    }
    EXPECT_TRUE(state.carriedScheme.itemStyleSheet.isEmpty()) << "nothing was loaded";
}

TEST_F(SchemeChoice, TheToolbarValuesAndThumbnailSizesMayBeEmpty)
{
    QVariantMap values = completeScheme(QStringLiteral("Bare toolbar"));
    for (const char* field : {"toolbar bkg color", "toolbar frg color", "toolbar link color", "toolbar vlink color",
             "thumb height", "thumb width"})
        values[QLatin1String(field)] = QVariant();
    addScheme(values);

    // "bare TOOLBAR" finds "Bare toolbar", so names match without regard to case. No answer is
    // queued, and an empty queue counts as no.
    chooseScheme(state, ui, QStringLiteral("bare TOOLBAR"));

    EXPECT_EQ(ui.messages(), QStringList {schemeCopyQuestion});
    EXPECT_EQ(state.carriedScheme.itemStyleSheet, sheetOf[QStringLiteral("item style sheet")]);
}

TEST_F(SchemeChoice, TheCataloguesOwnSchemeInAnyCaseDoesNothing)
{
    addScheme(completeScheme(QStringLiteral("Blue Shop")));
    // The catalogue's own scheme, spelt in another case, is recognised: nothing is asked and the
    // carried values stay as they were.
    state.catalogSchemeName = QStringLiteral("BLUE shop");
    state.carriedScheme.itemBkgColor = QStringLiteral("#ABCDEF");

    chooseScheme(state, ui, QStringLiteral("blue SHOP"));

    EXPECT_TRUE(ui.log.isEmpty()) << ui.log.join(u'\n').toStdString();
    EXPECT_EQ(state.carriedScheme.itemBkgColor, QStringLiteral("#ABCDEF"));
}

TEST_F(SchemeChoice, NoToTheCopyQuestionStillLoadsTheValues)
{
    QVariantMap values = completeScheme(QStringLiteral("Green"));
    // A background may name a picture instead of a colour, and it is carried over as written.
    values[QStringLiteral("item bkg color")] = QStringLiteral("PAPER.JPG");
    addScheme(values);
    for (const auto& style : styleSheets)
        shipStyleImage(QLatin1String(style.second));
    state.catalogSchemeName = QStringLiteral("Toolbar on Top");

    chooseScheme(state, ui, QStringLiteral("Green"));

    EXPECT_EQ(ui.messages(), QStringList {schemeCopyQuestion});
    const SchemeMembers& scheme = state.carriedScheme;
    EXPECT_EQ(scheme.itemBkgColor, QStringLiteral("PAPER.JPG"));
    EXPECT_EQ(scheme.framingStyleSheet2, sheetOf[QStringLiteral("framing style sheet 2")]);
    EXPECT_EQ(scheme.thumbHeight, 80);
    EXPECT_EQ(scheme.thumbWidth, 90);
    EXPECT_TRUE(copiedImages().isEmpty());
}

TEST_F(SchemeChoice, YesCopiesTheStyleSheetPicturesAndColoursCopyNothing)
{
    addScheme(completeScheme(QStringLiteral("Colours only")));
    for (const auto& style : styleSheets)
        shipStyleImage(QLatin1String(style.second));
    ui.answers << true;

    chooseScheme(state, ui, QStringLiteral("Colours only"));

    EXPECT_EQ(ui.messages(), (QStringList {schemeCopyQuestion, allCopied}));
    QStringList expected;
    for (const auto& style : styleSheets)
        expected << QLatin1String(style.second);
    // copiedImages is sorted, so the expected names are sorted too; this test does not check copy
    // order.
    expected.sort();
    EXPECT_EQ(copiedImages(), expected);
}

TEST_F(SchemeChoice, PicturesAreCopiedSheetBySheetThenBackgroundByBackground)
{
    // Nothing is shipped, so every copy attempt shows up as a message, in the order of the attempts.
    QVariantMap values = completeScheme(QStringLiteral("Pictures"));
    values[QStringLiteral("toolbar bkg color")] = QString(); // an empty background is not a picture
    values[QStringLiteral("item bkg color")] = QStringLiteral("ITEMBACK.JPG");
    values[QStringLiteral("cat page bkg color")] = QStringLiteral("PAGEBACK.JPG");
    values[QStringLiteral("cat index bkg color")] = QStringLiteral("LINEN.JPG");
    addScheme(values);
    ui.answers << true;

    // Expected order: the sheets in the styleSheets order, then the item, category page and index
    // backgrounds. The closing "All images copied!" appears even when every copy failed.
    applyScheme(state, ui, QStringLiteral("pictures"));

    QStringList expected {schemeCopyQuestion};
    for (const auto& style : styleSheets)
        expected << QStringLiteral("plain: Cannot Find image: ") + QLatin1String(style.second);
    for (const char* background : {"ITEMBACK.JPG", "PAGEBACK.JPG", "LINEN.JPG"})
        expected << QStringLiteral("plain: Cannot Find image: ") + QLatin1String(background);
    expected << allCopied;
    EXPECT_EQ(ui.messages(), expected);
}

TEST_F(SchemeChoice, ABackgroundPictureIsCopiedLikeAStyleSheetPicture)
{
    QVariantMap values = completeScheme(QStringLiteral("Linen"));
    values[QStringLiteral("cat index bkg color")] = QStringLiteral("LINEN.JPG");
    addScheme(values);
    for (const auto& style : styleSheets)
        shipStyleImage(QLatin1String(style.second));
    // The source is stored in lower case, yet it is found and copied under the name the scheme
    // spells, LINEN.JPG.
    ASSERT_TRUE(writeBytes(home.file(QStringLiteral("styles/images/linen.jpg")), "linen"));
    ui.answers << true;

    applyScheme(state, ui, QStringLiteral("Linen"));

    EXPECT_EQ(ui.messages(), (QStringList {schemeCopyQuestion, allCopied}));
    EXPECT_EQ(readBytes(state.paths.localImagePath + QStringLiteral("LINEN.JPG")), "linen");
}

} // namespace

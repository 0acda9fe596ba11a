/*
 * Tests planning uploads into numbered send groups from the catalogue paths and the transmission
 * choices. Each group holds a local folder, wildcard patterns, a remote folder and the text shown
 * when it is done. The tests also cover matching names against those patterns, listing a folder's
 * files for a group, and the reply log that empties itself past its limit. plannedGroups gives the
 * groups, listGroupFiles and NamePattern choose the files in each, and remoteName gives each
 * file's name on the server.
 */
#include "session/AppState.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "transmit/ReplyLog.h"
#include "transmit/SendGroups.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixed local paths with a chosen image URL, enough for plannedGroups to place every group.
CatalogPaths paths(const QString& imageUrl = QStringLiteral("images"))
{
    CatalogPaths p;
    p.wwwHtmlPath = QStringLiteral("/shop/html_www/");
    p.localImagePath = QStringLiteral("/shop/html_loc/images/");
    p.imageUrl = imageUrl;
    return p;
}

TEST(SendGroups, EveryBoxTickedGivesTheEightGroupsInTheirOrder)
{
    TransmissionChoices all;
    all.files = QStringLiteral("/pics/logos/*.gif");
    all.sendHomePage = all.sendCategories = all.sendItems = all.sendSupportFiles = true;
    all.sendItemImages = all.sendThumbs = all.sendSounds = all.getNewOrders = true;
    // Group 0 comes from the files text, split into its folder and its pattern. Groups 1 to 4
    // cover the pages, groups 5 and 6 the images and thumbnails, and group 7 the sound folder.
    // Getting new orders adds no group, so eight remain.
    const QList<SendGroup> groups = plannedGroups(paths(), all);
    ASSERT_EQ(groups.size(), 8);
    struct Expected
    {
        const char* folder;
        QStringList patterns;
        const char* remoteFolder;
        const char* done;
    };
    const Expected expected[] = {
        {"/pics/logos", {QStringLiteral("*.gif")}, "", "COMPLETE!"},
        {"/shop/html_www/",
            {QStringLiteral("home*.htm"), QStringLiteral("goto.htm"), QStringLiteral("toolbar.htm"),
                QStringLiteral("coinfo.htm"), QStringLiteral("search.htm"), QStringLiteral("inde*.htm")},
            "", "HOME PAGES SENT"},
        {"/shop/html_www/", {QStringLiteral("sub*.htm")}, "", "CATEGORIES SENT"},
        {"/shop/html_www/", {QStringLiteral("item*.htm")}, "", "ITEMS SENT"},
        {"/shop/html_www/", {QStringLiteral("*.dat")}, "", "SUPPORT FILES SENT"},
        {"/shop/html_loc/images/", {QStringLiteral("*.*")}, "images", "SUPPORT FILES SENT"},
        {"/shop/html_loc/images/thumbs", {QStringLiteral("*.*")}, "images/thumbs", "SUPPORT FILES SENT"},
        {"/shop/html_www/sound", {QStringLiteral("*.*")}, "", "SUPPORT FILES SENT"},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(groups[i].number, i);
        EXPECT_EQ(groups[i].folder, QString::fromLatin1(expected[i].folder)) << i;
        EXPECT_EQ(groups[i].patterns, expected[i].patterns) << i;
        EXPECT_EQ(groups[i].remoteFolder, QString::fromLatin1(expected[i].remoteFolder)) << i;
        EXPECT_EQ(groups[i].doneText, QString::fromLatin1(expected[i].done)) << i;
    }
    // The file name is joined to the group's remote folder and keeps its blank. An empty remote
    // folder leaves the name alone.
    EXPECT_EQ(remoteName(groups[6], QStringLiteral("a b.jpg")), QStringLiteral("images/thumbs/a b.jpg"));
    EXPECT_EQ(remoteName(groups[3], QStringLiteral("item1.htm")), QStringLiteral("item1.htm"));
}

TEST(SendGroups, TheStartFileJoinsTheHomePagesUnlessAPatternHasIt)
{
    const QStringList site {QStringLiteral("home*.htm"), QStringLiteral("goto.htm"), QStringLiteral("toolbar.htm"),
        QStringLiteral("coinfo.htm"), QStringLiteral("search.htm"), QStringLiteral("inde*.htm")};
    // The start file is added only when no home-page pattern matches it whole. "index.htm" matches
    // "inde*.htm", but "INDEX.HTML" does not, because its extension is longer.
    EXPECT_EQ(homePagePatterns(QStringLiteral("index.htm")), site);
    EXPECT_EQ(homePagePatterns(QStringLiteral("INDEX.HTML")), site + QStringList {QStringLiteral("INDEX.HTML")});
    EXPECT_EQ(homePagePatterns(QStringLiteral("shop.htm")), site + QStringList {QStringLiteral("shop.htm")});
    EXPECT_EQ(homePagePatterns(QString()), site);
    // "*.htm" is taken as a name, not as a pattern, and it is not added.
    EXPECT_EQ(homePagePatterns(QStringLiteral("*.htm")), site) << "a start file is a name, not a pattern";
}

TEST(SendGroups, TheFilesTextIsSentWhetherOrNotItsBoxIsTicked)
{
    TransmissionChoices choices;
    // Default choices plan nothing. Once the files text is set, it gives group 0 even with its box
    // cleared.
    EXPECT_TRUE(plannedGroups(paths(), choices).isEmpty());
    choices.sendSpecifiedFiles = false;
    choices.files = QStringLiteral("/pics/a.gif");
    const QList<SendGroup> groups = plannedGroups(paths(), choices);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].folder, QStringLiteral("/pics"));
    EXPECT_EQ(groups[0].patterns, QStringList {QStringLiteral("a.gif")});
}

// The image URL is trimmed, stripped of slashes at both ends, and has backslashes turned into
// slashes. An empty one puts the thumbnails at the top, so no remote name begins with "/".
TEST(SendGroups, ImagesStayBelowTheFtpDirWhateverTheImageUrl)
{
    const struct
    {
        const char* imageUrl;
        const char* images;
        const char* thumbs;
    } cases[] = {{"images", "images", "images/thumbs"}, {"", "", "thumbs"}, {"/images/", "images", "images/thumbs"},
        {"shop\\pics", "shop/pics", "shop/pics/thumbs"}, {" cat/images ", "cat/images", "cat/images/thumbs"}};
    TransmissionChoices choices;
    choices.sendItemImages = choices.sendThumbs = true;
    for (const auto& c : cases) {
        const QList<SendGroup> groups = plannedGroups(paths(QString::fromLatin1(c.imageUrl)), choices);
        ASSERT_EQ(groups.size(), 2);
        EXPECT_EQ(groups[0].remoteFolder, QString::fromLatin1(c.images)) << c.imageUrl;
        EXPECT_EQ(groups[1].remoteFolder, QString::fromLatin1(c.thumbs)) << c.imageUrl;
        EXPECT_EQ(remoteName(groups[0], QStringLiteral("x.jpg")).startsWith(u'/'), false);
    }
}

TEST(SendGroups, APatternIsSingleShotOnlyInTheHomePageGroup)
{
    // Only group 1 has single-shot patterns here. home*.htm is not one of them, and coinfo.htm is
    // not single-shot in group 0.
    EXPECT_FALSE(isSingleShotPattern(1, QStringLiteral("home*.htm")));
    EXPECT_TRUE(isSingleShotPattern(1, QStringLiteral("inde*.htm")));
    EXPECT_TRUE(isSingleShotPattern(1, QStringLiteral("coinfo.htm")));
    EXPECT_TRUE(isSingleShotPattern(1, QStringLiteral("search.htm")));
    EXPECT_FALSE(isSingleShotPattern(0, QStringLiteral("coinfo.htm")));
}

struct PatternCase
{
    const char* pattern;
    const char* name;
    bool matches;
};

class WildcardPattern : public ::testing::TestWithParam<PatternCase>
{
};

// "*" stands for any run of characters and "?" for exactly one. Brackets, plus signs and
// parentheses match only themselves, case is ignored, and the whole name must match.
TEST_P(WildcardPattern, MatchesWholeNamesWithoutRegardToCase)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(NamePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.name)), c.matches)
        << c.pattern << " / " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Transmit, WildcardPattern,
    ::testing::Values(PatternCase {"home*.htm", "home.htm", true}, PatternCase {"home*.htm", "HOMEBODY.HTM", true},
        PatternCase {"home*.htm", "home.html", false}, PatternCase {"home*.htm", "myhome.htm", false},
        PatternCase {"inde*.htm", "index.htm", true}, PatternCase {"*.*", "README", true},
        PatternCase {"*.*", "a.b.c", true}, PatternCase {"*.gif", "LOGO.GIF", true},
        PatternCase {"item?.htm", "item7.htm", true}, PatternCase {"item?.htm", "item17.htm", false},
        PatternCase {"photo[1].jpg", "photo[1].jpg", true}, PatternCase {"photo[1].jpg", "photo1.jpg", false},
        PatternCase {"a+b (2).htm", "a+b (2).htm", true}, PatternCase {"coinfo.htm", "coinfo.htm.bak", false}));

TEST(SendGroups, AFolderIsListedInNameOrderWithoutHiddenFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // The listing ignores case in its order, so item10.htm comes before Item2.htm. The hidden
    // .item0.htm, items.txt and the folder item9.htm are left out.
    for (const char* name : {"item10.htm", "Item2.htm", "item1.htm", ".item0.htm", "items.txt", "item3.HTM"})
        writeBytes(folder + QLatin1String(name), "x");
    QDir().mkpath(folder + QStringLiteral("item9.htm")); // a folder, not a file
    EXPECT_EQ(listGroupFiles(folder, QStringLiteral("item*.htm")),
        (QStringList {QStringLiteral("item1.htm"), QStringLiteral("item10.htm"), QStringLiteral("Item2.htm"),
            QStringLiteral("item3.HTM")}));
    // A missing folder or an empty pattern gives no files rather than an error.
    EXPECT_TRUE(listGroupFiles(folder + QStringLiteral("missing"), QStringLiteral("*.*")).isEmpty());
    EXPECT_TRUE(listGroupFiles(folder, QString()).isEmpty());
}

TEST(ReplyLogTest, IsEmptiedOnceItHoldsMoreThanItsLimit)
{
    ReplyLog log;
    const QString reply = QStringLiteral("226 Transfer complete.");
    int emptied = 0;
    for (int i = 0; i < 1000; ++i) {
        // append adds one when it empties the log. The text never holds more than the limit plus
        // one reply and its newline.
        emptied += log.append({reply});
        EXPECT_LE(log.text().size(), ReplyLog::limit + reply.size() + 1);
    }
    EXPECT_GT(emptied, 0);
    // After the last emptying, the text still ends with the latest reply.
    EXPECT_TRUE(log.text().endsWith(reply + u'\n'));
    // A reply of several lines keeps its lines.
    log.append({QStringLiteral("211-Features:"), QStringLiteral(" EPSV"), QStringLiteral("211 End")});
    EXPECT_TRUE(log.text().endsWith(QStringLiteral("211-Features:\n EPSV\n211 End\n")));
}

} // namespace

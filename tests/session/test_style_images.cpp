/*
 * Tests StyleImageList, which collects picture names from a style sheet and copies those pictures
 * from styles/images into a catalogue's local image folder. The parameterised suite fixes the
 * scanning rules by example. The limit tests cover the 500-name cap and unreadable sheets. The
 * copy tests cover missing images, unwritable targets, names that carry folders, and links
 * standing at the target. Names are collected in upper case and copied under that name.
 */
#include "images/ImageTestFiles.h"
#include "session/StyleImages.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One scanning case: the sheet's bytes and the names expected, in order, after collection.
struct CollectCase
{
    const char* what;
    QByteArray sheet;
    QStringList names;
};

class StyleSheetImages : public ::testing::TestWithParam<CollectCase>
{
};

TEST_P(StyleSheetImages, AreCollectedByTheirExtension)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("page.sty"));
    ASSERT_TRUE(writeBytes(sheet, GetParam().sheet));
    ScriptedInteraction ui;
    StyleImageList list;
    // A leftover name is planted first, so each case also shows that collecting replaces the list
    // instead of appending to it.
    list.setOnly(QStringLiteral("LEFTOVER.GIF"));

    list.collectStyleSheetImages(sheet, ui);

    EXPECT_EQ(list.names(), GetParam().names);
    EXPECT_TRUE(ui.log.isEmpty()) << ui.log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rules, StyleSheetImages,
    ::testing::Values(CollectCase {"a JPG before a GIF on the line is passed over", "X=A.JPG Y=B.GIF", {"B.GIF"}},
        CollectCase {"a BMP before a JPG is passed over", "X=A.BMP Y=B.JPG", {"B.JPG"}},
        CollectCase {"two GIFs on a line", "<img src=a.gif><img src=b.gif>", {"A.GIF", "B.GIF"}},
        CollectCase {"a quoted name keeps its quote", "<IMG SRC=\"logo.jpg\">", {"\"LOGO.JPG"}},
        CollectCase {"folders are left behind", "src=images/pic.Jpg  c:\\styles\\back.bmp", {"PIC.JPG", "BACK.BMP"}},
        CollectCase {"blanks are part of a name", "|image| alt=my pic.gif", {"MY PIC.GIF"}},
        CollectCase {"every line is searched", "a=one.gif\r\nnothing here\r\nb=two.jpg\nc=three.bmp\r",
            {"ONE.GIF", "TWO.JPG", "THREE.BMP"}},
        CollectCase {"a sheet without pictures", "<html>|companyname|</html>\r\n", {}}),
    [](const auto& info) { return std::to_string(info.index); });

// 600 lines with one GIF each. Collection stops after the 500th, keeping PIC0 through PIC499 in
// file order, and the cap is reported with the same "Style sheet not found" text as a missing
// sheet.
TEST(StyleSheetImageLimit, StopsAtFiveHundredNamesWithTheMessage)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("many.sty"));
    QByteArray text;
    for (int i = 0; i < 600; ++i)
        text += "<img src=pic" + QByteArray::number(i) + ".gif>\r\n";
    ASSERT_TRUE(writeBytes(sheet, text));
    ScriptedInteraction ui;
    StyleImageList list;

    list.collectStyleSheetImages(sheet, ui);

    ASSERT_EQ(list.names().size(), 500);
    EXPECT_EQ(list.names().first(), QStringLiteral("PIC0.GIF"));
    EXPECT_EQ(list.names().last(), QStringLiteral("PIC499.GIF"));
    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Style sheet not found: ") + sheet});
}

TEST(StyleSheetImageLimit, AnUnreadableSheetEmptiesTheListAndSaysSo)
{
    QTemporaryDir dir;
    // A missing file, a folder and an empty path all count as unreadable. The planted OLD.GIF is
    // cleared, and the message quotes the path as given, even when it is empty.
    for (const QString& path : {dir.filePath(QStringLiteral("missing.sty")), dir.path(), QString()}) {
        ScriptedInteraction ui;
        StyleImageList list;
        list.setOnly(QStringLiteral("OLD.GIF"));
        list.collectStyleSheetImages(path, ui);
        EXPECT_TRUE(list.isEmpty()) << path.toStdString();
        EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("info: Style sheet not found: ") + path});
    }
}

// programDir ends in a slash; styles is the shipped image folder, and local is a catalogue's local
// image folder, created up front.
class StyleImageCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programDir = home.path() + QStringLiteral("/");
        styles = programDir + QStringLiteral("styles/images/");
        local = programDir + QStringLiteral("cat/html_loc/images/");
        ASSERT_TRUE(QDir().mkpath(local));
    }

    QTemporaryDir home;
    QString programDir, styles, local;
};

// a.gif has no source and is reported once with the plain: prefix. b.jpg is found although spelled
// in lower case, and C.Gif replaces the older C.GIF in local.
TEST_F(StyleImageCopy, MissingImageIsReportedOnceAndTheOthersAreCopied)
{
    // On disk the shipped files may be spelled in any case; the copy keeps the collected upper-case name.
    ASSERT_TRUE(writeBytes(styles + QStringLiteral("b.jpg"), "new b"));
    ASSERT_TRUE(writeBytes(styles + QStringLiteral("C.Gif"), "new c"));
    ASSERT_TRUE(writeBytes(local + QStringLiteral("C.GIF"), "old c"));
    const QString sheet = programDir + QStringLiteral("page.sty");
    ASSERT_TRUE(writeBytes(sheet, "x=a.gif y=b.jpg\r\nz=c.gif\r\n"));
    ScriptedInteraction ui;
    StyleImageList list;
    list.collectStyleSheetImages(sheet, ui);

    list.copyStyleImages(programDir, local, ui);

    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("plain: Cannot Find image: A.GIF")});
    EXPECT_EQ(readBytes(local + QStringLiteral("B.JPG")), "new b");
    EXPECT_EQ(readBytes(local + QStringLiteral("C.GIF")), "new c");
    EXPECT_FALSE(QFile::exists(local + QStringLiteral("A.GIF")));
}

TEST_F(StyleImageCopy, AnUnwritableTargetIsReportedLikeAMissingImage)
{
    ASSERT_TRUE(writeBytes(styles + QStringLiteral("RULE.JPG"), "rule"));
    ScriptedInteraction ui;
    StyleImageList list;
    list.setOnly(QStringLiteral("RULE.JPG"));

    // The target folder does not exist; the failed write produces the same "Cannot Find image"
    // text as a missing source.
    list.copyStyleImages(programDir, programDir + QStringLiteral("no such folder/"), ui);

    EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("plain: Cannot Find image: RULE.JPG")});
}

// A background name comes from a scheme, which may come from anyone: it names a file in the style image folder
// and nothing else, and the copy replaces what stands at the target instead of writing through it.
TEST_F(StyleImageCopy, ANameWithAFolderInItIsNotFoundAndNothingOutsideIsTouched)
{
    // Each name climbs out with .., uses a backslash, or is absolute. Every one is reported as not
    // found, and the later walk of programDir shows that no file was created or changed.
    ASSERT_TRUE(writeBytes(programDir + QStringLiteral("secret.txt"), "secret"));
    ASSERT_TRUE(writeBytes(programDir + QStringLiteral("victim.mdb"), "the program's database"));
    ASSERT_TRUE(writeBytes(styles + QStringLiteral("victim.mdb"), "a picture"));
    ASSERT_TRUE(writeBytes(styles + QStringLiteral("RULE.JPG"), "rule"));
    const QString names[]
        = {QStringLiteral("../secret.txt"), QStringLiteral("../../victim.mdb"), QStringLiteral("..\\secret.txt"),
            QStringLiteral(".."), QStringLiteral("/etc/hostname"), QStringLiteral("../../../victim.mdb")};
    for (const QString& name : names) {
        ScriptedInteraction ui;
        StyleImageList list;
        list.setOnly(name);
        list.copyStyleImages(programDir, local, ui);
        EXPECT_EQ(ui.messages(), QStringList {QStringLiteral("plain: Cannot Find image: ") + name})
            << name.toStdString();
    }
    EXPECT_EQ(readBytes(programDir + QStringLiteral("victim.mdb")), "the program's database");
    QStringList files;
    // QDir::System also lists broken links and special files, so a stray link left by a copy would
    // be counted.
    for (QDirIterator it(programDir, QDir::Files | QDir::System, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next().mid(programDir.size());
    files.sort();
    EXPECT_EQ(files,
        (QStringList {QStringLiteral("secret.txt"), QStringLiteral("styles/images/RULE.JPG"),
            QStringLiteral("styles/images/victim.mdb"), QStringLiteral("victim.mdb")}))
        << "nothing was copied anywhere";

    // A link standing at the target is replaced, not written through.
    ASSERT_TRUE(QFile::link(programDir + QStringLiteral("victim.mdb"), local + QStringLiteral("RULE.JPG")));
    ScriptedInteraction ui;
    StyleImageList list;
    list.setOnly(QStringLiteral("RULE.JPG"));
    list.copyStyleImages(programDir, local, ui);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(readBytes(programDir + QStringLiteral("victim.mdb")), "the program's database");
    EXPECT_FALSE(QFileInfo(local + QStringLiteral("RULE.JPG")).isSymLink());
    EXPECT_EQ(readBytes(local + QStringLiteral("RULE.JPG")), "rule");
}

} // namespace

/*
 * Tests ImageSelection, the logic behind choosing an image: opening with the current name, listing
 * and changing folders, clicking files, previewing, and answering a name. A picture from outside
 * the local image folder is copied there, after the user agrees, before its name is answered. Only
 * names ending in jpg or gif are accepted. ScriptedInteraction logs each message as "info: " or
 * "ask: " text and supplies queued answers, so each test checks exactly which messages appeared.
 * The fixture builds a program directory holding nogifs.jpg, a local image folder and an unrelated
 * camera folder.
 */
#include "images/ImageSelection.h"
#include "images/ImageTestFiles.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected messages as ScriptedInteraction logs them, each prefixed with its kind.
const QString noImageSelected = QStringLiteral("info: No Image Selected!");
const QString notJpgOrGif = QStringLiteral("info: Must be a .JPG or .GIF Image!");
const QString copyQuestion
    = QStringLiteral("ask: Use of this image requires copying to image dir, Proceed with Copy ?");

// A program directory with nogifs.jpg, a local image folder and another folder of pictures elsewhere.
class ImageSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programDir = dir.path() + QStringLiteral("/");
        local = programDir + QStringLiteral("shop/html_loc/images/");
        other = programDir + QStringLiteral("camera/");
        ASSERT_TRUE(QDir().mkpath(local + QStringLiteral("thumbs")));
        ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("holiday")));
        // At 40 x 30, nogifs.jpg has a size that no other picture here shares, so a preview of it
        // can be recognised.
        ASSERT_TRUE(gradient(40, 30).save(programDir + QStringLiteral("nogifs.jpg"), "JPG"));
        ASSERT_TRUE(gradient(64, 48).save(local + QStringLiteral("Shop.JPG"), "JPG"));
        ASSERT_TRUE(gradient(32, 32).save(local + QStringLiteral("banner.jpg"), "JPG"));
        ASSERT_TRUE(writeBytes(local + QStringLiteral("anim.gif"), tinyGif()));
        ASSERT_TRUE(gradient(90, 60).save(other + QStringLiteral("beach.jpg"), "JPG"));
        ASSERT_TRUE(gradient(20, 20).save(other + QStringLiteral("scan.bmp"), "BMP"));
        ASSERT_TRUE(gradient(20, 20).save(other + QStringLiteral("photo.jpeg"), "JPG"));
        // Hidden file that must not be listed.
        ASSERT_TRUE(writeBytes(other + QStringLiteral(".hidden.jpg"), "x"));
    }

    // Takes the current name, the local image folder and the program directory; the last is where
    // nogifs.jpg lies.
    void open(const QString& current) { selection.activate(current, local, programDir); }
    void click(const QString& name)
    {
        // Clicks by name rather than by index, so tests do not depend on listing order. A name
        // that is not listed fails the test instead of clicking the wrong row.
        const qsizetype at = selection.files().indexOf(name);
        ASSERT_GE(at, 0) << name.toStdString();
        selection.clickFile(int(at));
    }

    QTemporaryDir dir;
    QString programDir, local, other;
    ImageSelection selection;
    ScriptedInteraction ui;
};

TEST_F(ImageSelectionTest, OpeningWithANameListsTheLocalFolderAndChoosesItWithoutRegardToCase)
{
    open(QStringLiteral("shop.jpg"));
    EXPECT_EQ(selection.folder() + u'/', local);
    // The listing is sorted without regard to case, so Shop.JPG comes after banner.jpg.
    EXPECT_EQ(selection.files(),
        QStringList({QStringLiteral("anim.gif"), QStringLiteral("banner.jpg"), QStringLiteral("Shop.JPG")}));
    // "shop.jpg" selects Shop.JPG at index 2 despite the case difference.
    EXPECT_EQ(selection.selectedFile(), 2);
    EXPECT_EQ(selection.chosenPath(), local + QStringLiteral("Shop.JPG"));
    EXPECT_EQ(selection.preview().size(), QSize(64, 48));
    // The preview is reduced to 8-bit indexed colour.
    EXPECT_EQ(selection.preview().format(), QImage::Format_Indexed8);

    ASSERT_TRUE(selection.useThisImage(ui));
    EXPECT_EQ(selection.answer(), QStringLiteral("Shop.JPG")) << "a file of the local folder is taken as it is";
    // No copy question, because the file is already in the local folder.
    EXPECT_TRUE(ui.log.isEmpty());
}

TEST_F(ImageSelectionTest, AMissingCurrentNameChoosesNothing)
{
    open(QStringLiteral("gone.jpg"));
    EXPECT_EQ(selection.folder() + u'/', local);
    EXPECT_EQ(selection.selectedFile(), -1);
    EXPECT_TRUE(selection.preview().isNull());
    EXPECT_FALSE(selection.useThisImage(ui));
    EXPECT_EQ(ui.messages(), QStringList {noImageSelected});
    selection.cancel();
    // Cancel gives back the name the selection was opened with, even one that does not exist.
    EXPECT_EQ(selection.answer(), QStringLiteral("gone.jpg"));
}

TEST_F(ImageSelectionTest, CancelAnswersTheCurrentNameAndNoImageTheEmptyText)
{
    open(QString());
    selection.cancel();
    EXPECT_EQ(selection.answer(), QString());

    open(QStringLiteral("banner.jpg"));
    click(QStringLiteral("anim.gif"));
    selection.cancel();
    // A click does not change what cancel answers.
    EXPECT_EQ(selection.answer(), QStringLiteral("banner.jpg"));

    open(QStringLiteral("banner.jpg"));
    selection.noImage();
    EXPECT_EQ(selection.answer(), QString());
}

TEST_F(ImageSelectionTest, TheFolderAndPreviewStayBetweenOpeningsWithoutAName)
{
    // The first opening without a name starts in the local image folder.
    open(QString());
    EXPECT_EQ(selection.folder() + u'/', local);
    ASSERT_TRUE(selection.openFolder(other));
    click(QStringLiteral("beach.jpg"));

    open(QString());
    EXPECT_EQ(selection.folder() + u'/', other) << "the last folder stays listed";
    // With no name nothing is chosen, although the folder stays.
    EXPECT_TRUE(selection.chosenPath().isEmpty());
    EXPECT_TRUE(selection.preview().isNull());
    EXPECT_FALSE(selection.useThisImage(ui));
    EXPECT_EQ(ui.messages(), QStringList {noImageSelected});

    // A name sends it back to the local image folder.
    open(QStringLiteral("banner.jpg"));
    EXPECT_EQ(selection.folder() + u'/', local);
    EXPECT_EQ(selection.files().value(selection.selectedFile()), QStringLiteral("banner.jpg"));
}

TEST_F(ImageSelectionTest, OnlyJpgAndGifByTheirLastThreeCharactersAreTaken)
{
    open(QString());
    ASSERT_TRUE(selection.openFolder(other));
    // photo.jpeg and scan.bmp are listed but refused: only the last three characters are checked,
    // so ".jpeg" fails.
    EXPECT_EQ(selection.files(),
        QStringList({QStringLiteral("beach.jpg"), QStringLiteral("photo.jpeg"), QStringLiteral("scan.bmp")}))
        << "files only, hidden ones left out";
    for (const char* name : {"photo.jpeg", "scan.bmp"}) {
        ui.log.clear();
        click(QLatin1String(name));
        EXPECT_FALSE(selection.useThisImage(ui)) << name;
        EXPECT_EQ(ui.messages(), QStringList {notJpgOrGif}) << name;
    }
    EXPECT_FALSE(selection.preview().isNull()) << "a BMP is still shown";
}

TEST_F(ImageSelectionTest, APictureFromElsewhereIsCopiedOnlyWhenTheUserAgrees)
{
    // An older local file of the same name shows that a refusal leaves it alone while agreement
    // replaces it.
    ASSERT_TRUE(writeBytes(local + QStringLiteral("beach.jpg"), "an older beach"));
    open(QString());
    ASSERT_TRUE(selection.openFolder(other));
    click(QStringLiteral("beach.jpg"));

    // Each question takes the next queued answer in order.
    ui.answers.enqueue(false);
    EXPECT_FALSE(selection.useThisImage(ui));
    EXPECT_EQ(ui.messages(), QStringList {copyQuestion});
    EXPECT_EQ(readBytes(local + QStringLiteral("beach.jpg")), QByteArray("an older beach"));

    ui.log.clear();
    ui.answers.enqueue(true);
    ASSERT_TRUE(selection.useThisImage(ui));
    EXPECT_EQ(ui.messages(), QStringList {copyQuestion});
    EXPECT_EQ(selection.answer(), QStringLiteral("beach.jpg"));
    EXPECT_EQ(readBytes(local + QStringLiteral("beach.jpg")), readBytes(other + QStringLiteral("beach.jpg")))
        << "a file of that name is replaced without a warning";
}

TEST_F(ImageSelectionTest, AFailedCopyShowsTheSystemsTextAndKeepsTheDialogOpen)
{
    open(QString());
    ASSERT_TRUE(selection.openFolder(other));
    click(QStringLiteral("beach.jpg"));
    // Removing the source after the click makes the copy fail even though the user agrees.
    ASSERT_TRUE(QFile::remove(other + QStringLiteral("beach.jpg")));
    ui.answers.enqueue(true);
    EXPECT_FALSE(selection.useThisImage(ui));
    const QStringList messages = ui.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], copyQuestion);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("info: "))) << messages[1].toStdString();
    // More than two characters follow the six-character prefix, so some of the system's reason is
    // shown.
    EXPECT_GT(messages[1].size(), 8);
    EXPECT_FALSE(QFile::exists(local + QStringLiteral("beach.jpg")));
}

TEST_F(ImageSelectionTest, TheLocalFolderIsRecognisedThroughOtherSpellings)
{
    // Reached through a link, or written with "." and ".." in it: no copy is asked for.
    ASSERT_TRUE(QFile::link(local, programDir + QStringLiteral("pictures")));
    // A symbolic link and a path with "." and ".." both resolve to the local folder, so no copy
    // question appears.
    for (const QString& folder : {QString(programDir + QStringLiteral("pictures")),
             QString(programDir + QStringLiteral("shop/./html_loc/../html_loc/images"))}) {
        ui.log.clear();
        open(QString());
        ASSERT_TRUE(selection.openFolder(folder)) << folder.toStdString();
        click(QStringLiteral("banner.jpg"));
        EXPECT_TRUE(selection.useThisImage(ui)) << folder.toStdString();
        EXPECT_TRUE(ui.log.isEmpty()) << folder.toStdString();
    }
}

TEST_F(ImageSelectionTest, TheChosenFilesOwnFolderDecidesTheCopy)
{
    // Choosing in another folder and then moving to the local one must not answer a name the local folder lacks.
    open(QString());
    ASSERT_TRUE(selection.openFolder(other));
    click(QStringLiteral("beach.jpg"));
    // The folder listed at the time of use does not decide the copy; the chosen file's path, still
    // in camera/, does.
    ASSERT_TRUE(selection.openFolder(local));
    ui.answers.enqueue(true);
    ASSERT_TRUE(selection.useThisImage(ui));
    EXPECT_EQ(ui.messages(), QStringList {copyQuestion});
    EXPECT_TRUE(QFile::exists(local + QStringLiteral("beach.jpg")));
}

TEST_F(ImageSelectionTest, AClickOnAFileThatCannotBeShownClearsThePreview)
{
    ASSERT_TRUE(writeBytes(local + QStringLiteral("notes.jpg"), "text"));
    open(QStringLiteral("banner.jpg"));
    ASSERT_FALSE(selection.preview().isNull());
    click(QStringLiteral("notes.jpg"));
    EXPECT_TRUE(selection.preview().isNull());
    // After a preview that failed, a click on a GIF shows a picture again.
    click(QStringLiteral("anim.gif"));
    EXPECT_EQ(selection.preview().size(), QSize(40, 30)) << "the no-GIF picture";
}

TEST_F(ImageSelectionTest, TheFolderTreeRunsFromTheRootToTheListedFolderAndItsSubFolders)
{
    open(QString());
    ASSERT_TRUE(selection.openFolder(other));
    // Entries run from the root, one per folder on the way down at depths 0, 1, 2 and so on, then
    // the listed folder, then its subfolders one level deeper.
    const QList<ImageSelection::FolderEntry> entries = selection.folderEntries();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.first().path, QStringLiteral("/"));
    EXPECT_EQ(entries.first().depth, 0);
    // camera has only the holiday subfolder, so the listed folder is second to last.
    const ImageSelection::FolderEntry& listed = entries[entries.size() - 2];
    EXPECT_TRUE(listed.listed);
    EXPECT_EQ(listed.name, QStringLiteral("camera"));
    EXPECT_EQ(listed.path + u'/', other);
    EXPECT_EQ(entries.last().name, QStringLiteral("holiday"));
    EXPECT_EQ(entries.last().depth, listed.depth + 1);
    for (qsizetype i = 1; i + 1 < entries.size(); ++i)
        EXPECT_EQ(entries[i].depth, i);

    // A file path and a missing folder are both refused and leave the listed folder unchanged.
    EXPECT_FALSE(selection.openFolder(other + QStringLiteral("beach.jpg")));
    EXPECT_FALSE(selection.openFolder(programDir + QStringLiteral("nowhere")));
    EXPECT_EQ(selection.folder() + u'/', other);
    // The root itself can be listed, and it then becomes the first entry and is marked as listed.
    ASSERT_TRUE(selection.openFolder(entries.first().path));
    EXPECT_EQ(selection.folder(), QStringLiteral("/"));
    EXPECT_EQ(selection.folderEntries().first().listed, true);
}

} // namespace

/*
 * Tests previewImage, which turns a picture in an image folder into something showable. The
 * fixture makes a temporary program folder with an images/ sub-folder and writes nogifs.jpg, the
 * picture expected for any GIF. Ordinary pictures come back as 8-bit indexed images of their own
 * size. GIFs, known by name or by content, come back in nogifs.jpg's size and unindexed. A missing
 * name, a non-picture or a folder gives a null image.
 */
#include "images/ImageTestFiles.h"
#include "images/PreviewImage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PreviewImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both paths keep their trailing '/', and the calls below pass them to previewImage as
        // they are.
        programDir = dir.path() + QStringLiteral("/");
        local = programDir + QStringLiteral("images/");
        ASSERT_TRUE(QDir().mkpath(local));
        // Kept so the tests can compare returned sizes with nogifs.jpg's own size.
        noGif = gradient(40, 30);
        ASSERT_TRUE(noGif.save(programDir + QStringLiteral("nogifs.jpg"), "JPG", 75));
    }

    QTemporaryDir dir;
    QString programDir, local;
    QImage noGif;
};

TEST_F(PreviewImage, ShowsAPictureInAtMost256Colours)
{
    ASSERT_TRUE(gradient(120, 80).save(local + QStringLiteral("photo.jpg"), "JPG", 90));
    ASSERT_TRUE(gradient(50, 20).save(local + QStringLiteral("old.bmp"), "BMP"));

    for (const auto& [name, size] : {std::pair {"photo.jpg", QSize(120, 80)}, std::pair {"old.bmp", QSize(50, 20)}}) {
        const QImage shown = previewImage(local, QLatin1String(name), programDir);
        EXPECT_EQ(shown.format(), QImage::Format_Indexed8) << name;
        EXPECT_EQ(shown.size(), size) << name;
        EXPECT_GT(shown.colorCount(), 1) << name;
        EXPECT_LE(shown.colorCount(), 256) << name;
    }
}

TEST_F(PreviewImage, ShowsTheNoGifPictureForAGifByNameOrByContent)
{
    ASSERT_TRUE(writeBytes(local + QStringLiteral("anim.GIF"), tinyGif()));
    ASSERT_TRUE(writeBytes(local + QStringLiteral("renamed.jpg"), tinyGif()));
    ASSERT_TRUE(writeBytes(local + QStringLiteral("broken.gif"), "not a picture"));

    for (const char* name : {"anim.GIF", "renamed.jpg", "broken.gif"}) {
        const QImage shown = previewImage(local, QLatin1String(name), programDir);
        EXPECT_EQ(shown.size(), noGif.size()) << name;
        EXPECT_NE(shown.format(), QImage::Format_Indexed8) << name << ": the stand-in is shown as it is";
    }

    // With nogifs.jpg gone a GIF has nothing to show, so the result is a null image.
    QFile::remove(programDir + QStringLiteral("nogifs.jpg"));
    EXPECT_TRUE(previewImage(local, QStringLiteral("anim.GIF"), programDir).isNull());
}

TEST_F(PreviewImage, ShowsNothingWhenThereIsNothingToShow)
{
    ASSERT_TRUE(writeBytes(local + QStringLiteral("notes.jpg"), "plain text, not a JPEG"));
    for (const char* name : {"", "missing.jpg", "notes.jpg"})
        EXPECT_TRUE(previewImage(local, QLatin1String(name), programDir).isNull()) << name;
    // previewImageFile takes one full path; handing it the image folder itself must also give a
    // null image.
    EXPECT_TRUE(previewImageFile(local, programDir).isNull()) << "a folder";
}

TEST_F(PreviewImage, ALargePhotoIsShownAtFullSize)
{
    // 2400 × 1600 checks that a large photo is neither scaled down nor left in true colour.
    ASSERT_TRUE(gradient(2400, 1600).save(local + QStringLiteral("big.jpg"), "JPG", 85));
    const QImage shown = previewImage(local, QStringLiteral("big.jpg"), programDir);
    EXPECT_EQ(shown.size(), QSize(2400, 1600));
    EXPECT_EQ(shown.format(), QImage::Format_Indexed8);
}

} // namespace

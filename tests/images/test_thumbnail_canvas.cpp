#include "images/ThumbnailCanvas.h"
#include "images/ThumbnailFixture.h"

namespace {

// One picture, one scheme: the thumbnail file's size is the canvas; the picture fills `picture` at the top left
// and the rest of the canvas is black.
struct CanvasCase
{
    int limitWidth;
    int limitHeight;
    QSize source;
    QSize canvas;
    QSize picture;
};

class ThumbnailCanvas : public ThumbnailTest, public ::testing::WithParamInterface<CanvasCase>
{
};

TEST_P(ThumbnailCanvas, IsCutToThePictureAndFilledFromTheTopLeft)
{
    const CanvasCase c = GetParam();
    setLimits(c.limitWidth, c.limitHeight);
    QImage white(c.source, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(images + QStringLiteral("pic.jpg"), "JPG", 90));
    addItems({QStringLiteral("pic.jpg")});

    const ThumbnailRunSummary summary = runThumbnails();

    EXPECT_EQ(summary.written, 1);
    EXPECT_EQ(thumbSize(QStringLiteral("pic.jpg")), c.canvas);
    ASSERT_EQ(shownImages.size(), 1);
    const QImage shown = shownImages.first();
    ASSERT_EQ(shown.size(), c.canvas);
    EXPECT_EQ(shown.format(), QImage::Format_Indexed8);
    int whitePixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            const bool inPicture = x < c.picture.width() && y < c.picture.height();
            if (inPicture)
                whitePixels += qGray(pixel) > 250;
            else
                ASSERT_EQ(pixel, qRgb(0, 0, 0)) << "band pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(whitePixels, c.picture.width() * c.picture.height());
}

INSTANTIATE_TEST_SUITE_P(Images, ThumbnailCanvas,
    ::testing::Values(
        // Equal limits: the long side becomes the limit.
        CanvasCase {100, 100, {400, 300}, {100, 75}, {100, 75}},
        CanvasCase {100, 100, {300, 400}, {75, 100}, {75, 100}},
        // Square pictures fill the canvas; small ones are enlarged.
        CanvasCase {100, 100, {50, 50}, {100, 100}, {100, 100}}, CanvasCase {100, 100, {1, 1}, {100, 100}, {100, 100}},
        // Truncation: 3000 x 2000 gives 66 rows, in which the picture is 99 wide.
        CanvasCase {100, 100, {3000, 2000}, {100, 66}, {99, 66}},
        // The ratio is taken in single precision: 106 / 200 * 100 is just under 53 there, 58 / 200 * 100 is 29.
        CanvasCase {100, 100, {200, 106}, {100, 52}, {98, 52}}, CanvasCase {100, 100, {200, 58}, {100, 29}, {100, 29}},
        // Different limits: the canvas keeps the other limit's proportion and the rest stays black.
        CanvasCase {100, 50, {400, 200}, {100, 25}, {50, 25}}, CanvasCase {100, 50, {200, 400}, {50, 50}, {25, 50}},
        CanvasCase {50, 100, {200, 400}, {25, 100}, {25, 50}}, CanvasCase {50, 100, {400, 200}, {50, 50}, {50, 25}}));

TEST(ThumbnailLimits, OnlySizesFromOneToTheBoundAreMade)
{
    for (const auto& [limits, valid] : {std::pair {ThumbnailLimits {75, 75}, true}, {ThumbnailLimits {1, 4096}, true},
             {ThumbnailLimits {0, 75}, false}, {ThumbnailLimits {75, 0}, false}, {ThumbnailLimits {-5, 75}, false},
             {ThumbnailLimits {4097, 75}, false}})
        EXPECT_EQ(limits.valid(), valid) << limits.width << "x" << limits.height;
    // A hairline picture still gets a canvas of at least one pixel each way.
    EXPECT_EQ(thumbnailCanvasSize({100, 100}, {10000, 1}), QSize(100, 1));
    EXPECT_EQ(thumbnailPictureSize({10000, 1}, {100, 1}), QSize(100, 1));
}

} // namespace

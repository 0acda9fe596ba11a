#pragma once

#include <QImage>
#include <QSize>

// The largest thumbnail limit taken; a scheme with a larger (or a zero) limit gets no thumbnails.
inline constexpr int maxThumbnailLimit = 4096;

// Thumbnail limits as the scheme gives them, W by H. Valid when both lie in 1 .. maxThumbnailLimit.
struct ThumbnailLimits
{
    int width = 0;
    int height = 0;

    bool valid() const
    {
        return width >= 1 && height >= 1 && width <= maxThumbnailLimit && height <= maxThumbnailLimit;
    }
};

// The thumbnail's canvas for a w x h picture: W x H, with the short side's limit cut to the picture's proportion
// (single-precision ratio, truncated). Never smaller than 1 x 1 for valid limits.
QSize thumbnailCanvasSize(ThumbnailLimits limits, QSize picture);

// The largest size with the picture's proportions that fits the canvas (rounded down, at least 1 x 1).
QSize thumbnailPictureSize(QSize picture, QSize canvas);

// A canvas of that size, black, with the picture (already of thumbnailPictureSize) at its top left, reduced to 256
// colours.
QImage composeThumbnail(const QImage& scaledPicture, QSize canvas);

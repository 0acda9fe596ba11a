/*
 * Works out the size of a thumbnail and paints a picture onto it. thumbnailCanvasSize sets the
 * canvas from the scheme's limits and the picture's proportions. thumbnailPictureSize fits the
 * picture inside that canvas, and composeThumbnail paints the scaled picture onto the black
 * canvas.
 */
#include "images/ThumbnailCanvas.h"

#include "images/ColorReduction.h"

#include <QPainter>
#include <algorithm>

QSize thumbnailCanvasSize(ThumbnailLimits limits, QSize picture)
{
    int cw = limits.width;
    int ch = limits.height;
    const int w = picture.width();
    const int h = picture.height();
    if (w > 0 && h > 0) {
        // Example: with limits 100 x 80 and a 400 x 200 picture, the height becomes int(0.5 * 80)
        // = 40, so the canvas is 100 x 40. The picture then fits at 80 x 40, which leaves a
        // 20-pixel black strip on the right.
        if (h < w)
            ch = int(float(h) / float(w) * float(limits.height));
        else if (w < h)
            cw = int(float(w) / float(h) * float(limits.width));
    }
    return {std::max(cw, 1), std::max(ch, 1)};
}

QSize thumbnailPictureSize(QSize picture, QSize canvas)
{
    if (picture.isEmpty())
        return canvas;
    const QSize fitted = picture.scaled(canvas, Qt::KeepAspectRatio);
    return {std::clamp(fitted.width(), 1, canvas.width()), std::clamp(fitted.height(), 1, canvas.height())};
}

QImage composeThumbnail(const QImage& scaledPicture, QSize canvas)
{
    QImage image(canvas, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), scaledPicture);
    }
    return reduceTo256Colors(image);
}

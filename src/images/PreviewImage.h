#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The picture every editor shows for an image name: the file in the local image folder reduced to 256 colours,
// the program directory's nogifs.jpg in place of a GIF, and an empty image when there is nothing to show.
// With a valid bound, a larger picture is decoded at a reduced size that fits it (keeping its proportions).
QImage previewImage(
    const QString& localImageFolder, const QString& imageName, const QString& programDir, QSize bound = {});

// The same rule for a file chosen by its full path.
QImage previewImageFile(const QString& path, const QString& programDir, QSize bound = {});

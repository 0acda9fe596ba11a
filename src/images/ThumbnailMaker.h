#pragma once

#include "images/ThumbnailCanvas.h"

class DecodeBudget;

#include <QByteArray>
#include <QImage>
#include <QString>

// What one thumbnail run works from; the same for every item, and safe to share between threads.
struct ThumbnailSources
{
    QString imageFolder; // the local image folder, ending with the separator
    ThumbnailLimits limits;
    QImage noGifThumbnail; // the no-GIF picture made into a thumbnail; null when it cannot be loaded
    bool keepCurrent = true; // keep a thumbnail that is newer than its picture and of the right size
    bool wantPreview = true; // kept thumbnails are read back only to be shown
    DecodeBudget* budget = nullptr; // the memory all workers' decoding may take at once; none when null
};

// What became of one item.
struct ThumbnailOutcome
{
    enum class Kind {
        PassedOver, // no image, or a picture that cannot be read: nothing shown, nothing written
        Made, // file holds the JPEG to store; empty when the name does not end in ".jpg"
        Kept, // the thumbnail in place is already right
        Gif, // shown as the no-GIF picture, never written
    };
    Kind kind = Kind::PassedOver;
    QImage preview; // the thumbnail as the dialog shows it
    QByteArray file;
};

// The source and thumbnail files of an image name: plain concatenation, as every path of the catalogue.
QString thumbnailSourcePath(const QString& imageFolder, const QString& imageName);
QString thumbnailFilePath(const QString& imageFolder, const QString& imageName);

// Whether the store of a thumbnail under this name writes a file: only ".jpg" names do, in any case.
bool thumbnailIsStored(const QString& imageName);

// Decodes, scales, reduces and encodes one item's thumbnail. Reads files only; safe on any thread.
ThumbnailOutcome makeThumbnail(const ThumbnailSources& sources, const QString& imageName);

// The no-GIF picture (or any picture file) made into a thumbnail by the same rules; null when it cannot be read.
QImage thumbnailOfFile(const QString& path, ThumbnailLimits limits);

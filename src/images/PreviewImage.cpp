#include "images/PreviewImage.h"

#include "images/JpegHeader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// GIF pictures are not shown; a GIF is known by its signature, or by its name when the file does not say.
bool isGif(QImageReader& reader, const QString& path)
{
    if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        return true;
    return reader.format() == "gif";
}

} // namespace

QImage previewImageFile(const QString& path, const QString& programDir, QSize bound)
{
    // Only regular files: a FIFO would wait forever for a writer.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A JPEG whose decoding would hold whole-picture buffers beyond the bound is not shown.
    if (const std::optional<JpegHeader> header = readJpegHeader(file); header && header->decodeBytes() > maxDecodeBytes)
        return {};
    if (!file.seek(0))
        return {};
    QImageReader reader(&file);
    if (isGif(reader, path)) {
        QImage noGif;
        noGif.load(programDir + QStringLiteral("nogifs.jpg"));
        return noGif;
    }
    if (bound.isValid()) {
        const QSize size = reader.size();
        if (size.width() > bound.width() || size.height() > bound.height())
            reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    // Below the "high quality" threshold libjpeg decodes with its fast integer transform, which is plenty for a
    // picture that is then dithered down to 256 colours.
    reader.setQuality(49);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ColorOnly | Qt::DiffuseDither);
}

QImage previewImage(const QString& localImageFolder, const QString& imageName, const QString& programDir, QSize bound)
{
    if (imageName.isEmpty())
        return {};
    return previewImageFile(localImageFolder + imageName, programDir, bound);
}

#include "images/PreviewImage.h"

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

QImage previewImageFile(const QString& path, const QString& programDir)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (isGif(reader, path)) {
        QImage noGif;
        noGif.load(programDir + QStringLiteral("nogifs.jpg"));
        return noGif;
    }
    // Below the "high quality" threshold libjpeg decodes with its fast integer transform, which is plenty for a
    // picture that is then dithered down to 256 colours.
    reader.setQuality(49);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ColorOnly | Qt::DiffuseDither);
}

QImage previewImage(const QString& localImageFolder, const QString& imageName, const QString& programDir)
{
    if (imageName.isEmpty())
        return {};
    return previewImageFile(localImageFolder + imageName, programDir);
}

#include "images/ThumbnailMaker.h"

#include "images/DecodeBudget.h"
#include "images/JpegHeader.h"
#include "text/TextHelpers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <optional>

namespace {

constexpr int thumbnailQuality = 75;

bool isGifName(const QString& name)
{
    return name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

// Image names are bare file names; one that would reach outside the image folder is not a picture of ours.
bool isBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(pathSeparator) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

// An open picture file, its size read from its header, checked for what would make decoding it unbounded.
class SourcePicture
{
public:
    enum class State { Readable, Gif, Unreadable };

    explicit SourcePicture(const QString& path)
        : m_file(path)
    {
        // Only regular files: a FIFO would wait forever for a writer.
        if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
            return;
        m_header = readJpegHeader(m_file);
        // A JPEG whose headers do not read through to its first scan is not handed to the decoder either.
        if (!m_header && m_file.seek(0) && m_file.peek(2) == QByteArrayLiteral("\xFF\xD8"))
            return;
        if (m_header) {
            // Decoding that would hold whole-picture buffers beyond the bound is not started.
            if (m_header->decodeBytes() > maxDecodeBytes)
                return;
            m_size = m_header->size;
        }
        if (!m_file.seek(0))
            return;
        m_reader.setDevice(&m_file);
        if (m_header) {
            m_reader.setFormat("jpeg");
        } else {
            if (m_reader.format() == "gif") {
                m_state = State::Gif;
                return;
            }
            m_size = m_reader.size();
        }
        if (m_size.isEmpty())
            return;
        m_state = State::Readable;
    }

    State state() const { return m_state; }
    QSize size() const { return m_size; }

    // What decoding to the given size holds at its peak: a decoder's whole-picture buffers, the picture it
    // delivers (a format without scaled decoding delivers it whole) and the scaled copy.
    qint64 decodeCost(QSize size) const
    {
        const qint64 delivered = m_reader.supportsOption(QImageIOHandler::ScaledSize)
            ? qint64(size.width()) * size.height()
            : qint64(m_size.width()) * m_size.height();
        return (m_header ? m_header->decodeBytes() : 0) + 4 * delivered + 4 * qint64(size.width()) * size.height();
    }

    // The picture at the given size: decoded at a reduced size where the format allows (JPEG decodes at 1/8, 1/4
    // or 1/2 of its size), then smoothly scaled the rest of the way.
    QImage read(QSize size)
    {
        // A JPEG cut short is passed over rather than made into a thumbnail that is half grey.
        if (m_header && (!m_file.seek(m_header->scanOffset) || !jpegEndFollows(m_file) || !m_file.seek(0)))
            return {};
        if (m_reader.supportsOption(QImageIOHandler::ScaledSize))
            m_reader.setScaledSize(size);
        QImage image;
        if (!m_reader.read(&image))
            return {};
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }

private:
    QFile m_file;
    QImageReader m_reader;
    std::optional<JpegHeader> m_header;
    QSize m_size;
    State m_state = State::Unreadable;
};

QImage thumbnailOf(SourcePicture& source, ThumbnailLimits limits, DecodeBudget* budget)
{
    const QSize canvas = thumbnailCanvasSize(limits, source.size());
    const QSize pictureSize = thumbnailPictureSize(source.size(), canvas);
    QImage picture;
    {
        const DecodeShare share(budget, source.decodeCost(pictureSize));
        if (!share.held())
            return {};
        picture = source.read(pictureSize);
    }
    if (picture.isNull())
        return {};
    return composeThumbnail(picture, canvas);
}

QByteArray encodeJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(thumbnailQuality);
    return writer.write(image) ? bytes : QByteArray();
}

// The thumbnail in place is newer than its picture and already has the size this run would give it (read from its
// header, not decoded).
bool thumbnailIsCurrent(const QString& sourcePath, const QString& thumbnailPath, QSize canvas)
{
    const QFileInfo thumbnail(thumbnailPath);
    if (!thumbnail.isFile())
        return false;
    if (thumbnail.fileTime(QFileDevice::FileModificationTime)
        <= QFileInfo(sourcePath).fileTime(QFileDevice::FileModificationTime))
        return false;
    const std::optional<JpegHeader> header = readJpegHeader(thumbnailPath);
    return header && header->size == canvas;
}

ThumbnailOutcome gifOutcome(const ThumbnailSources& sources)
{
    ThumbnailOutcome outcome;
    if (sources.noGifThumbnail.isNull())
        return outcome;
    outcome.kind = ThumbnailOutcome::Kind::Gif;
    outcome.preview = sources.noGifThumbnail;
    return outcome;
}

} // namespace

QString thumbnailSourcePath(const QString& imageFolder, const QString& imageName)
{
    return imageFolder + imageName;
}

QString thumbnailFilePath(const QString& imageFolder, const QString& imageName)
{
    return imageFolder + QStringLiteral("thumbs") + pathSeparator + imageName;
}

bool thumbnailIsStored(const QString& imageName)
{
    return imageName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

ThumbnailOutcome makeThumbnail(const ThumbnailSources& sources, const QString& imageName)
{
    if (!isBareName(imageName) || !sources.limits.valid())
        return {};
    const QString sourcePath = thumbnailSourcePath(sources.imageFolder, imageName);
    if (isGifName(imageName))
        return QFileInfo(sourcePath).isFile() ? gifOutcome(sources) : ThumbnailOutcome();

    SourcePicture source(sourcePath);
    if (source.state() == SourcePicture::State::Gif)
        return gifOutcome(sources);
    if (source.state() != SourcePicture::State::Readable)
        return {};

    ThumbnailOutcome outcome;
    const bool stored = thumbnailIsStored(imageName);
    const QString thumbnailPath = thumbnailFilePath(sources.imageFolder, imageName);
    if (sources.keepCurrent && stored
        && thumbnailIsCurrent(sourcePath, thumbnailPath, thumbnailCanvasSize(sources.limits, source.size()))) {
        outcome.kind = ThumbnailOutcome::Kind::Kept;
        if (sources.wantPreview)
            outcome.preview = QImage(thumbnailPath, "jpeg");
        return outcome;
    }

    outcome.preview = thumbnailOf(source, sources.limits, sources.budget);
    if (outcome.preview.isNull())
        return {};
    outcome.kind = ThumbnailOutcome::Kind::Made;
    if (stored)
        outcome.file = encodeJpeg(outcome.preview);
    return outcome;
}

QImage thumbnailOfFile(const QString& path, ThumbnailLimits limits)
{
    if (!limits.valid())
        return {};
    SourcePicture source(path);
    if (source.state() != SourcePicture::State::Readable)
        return {};
    return thumbnailOf(source, limits, nullptr);
}

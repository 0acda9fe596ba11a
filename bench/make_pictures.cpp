// Writes camera-like JPEG pictures for the thumbnail benchmark: smooth light, shapes and sensor noise, so they
// compress and decode like photographs rather than like flat test cards.
//   make_pictures --out DIR/ [--count 200] [--width 3000] [--height 2000] [--quality 92] [--prefix item]
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QtMath>
#include <cstdio>

namespace {

// Returns the number after the first occurrence of name, or fallback when name is absent or last;
// a non-numeric value gives 0.
int intOption(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// Like intOption, but for text, with a fallback that is empty unless one is given.
QString textOption(const QStringList& args, const QString& name, const QString& fallback = {})
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

// Every random draw comes from the generator seeded here, in a fixed order, so the same seed and
// size always give the same picture.
QImage picture(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    // fx runs from 2 to 7 and fy from 1 to 5; they set how many half-waves of light cross the
    // width and the height.
    const double fx = 2 + random.bounded(6);
    const double fy = 1 + random.bounded(5);
    const int hue = random.bounded(360);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The sine-cosine product keeps light between 0.30 and 0.80, so the HSV value stays
            // between 76 and 204.
            const double light = 0.55 + 0.25 * qSin(fx * x / width * M_PI) * qCos(fy * y / height * M_PI);
            // Hue drifts by up to 60 degrees from left to right; saturation rises from 90 at the
            // top row to 189 at the bottom.
            const QColor base = QColor::fromHsv((hue + x * 60 / width) % 360, 90 + y * 100 / height, int(255 * light));
            // One noise value from -8 to 8 is added to all three channels of a pixel, then each
            // channel is clamped to 0..255.
            const int noise = int(random.bounded(17)) - 8;
            line[x] = qRgb(qBound(0, base.red() + noise, 255), qBound(0, base.green() + noise, 255),
                qBound(0, base.blue() + noise, 255));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Twelve shapes at random places, which may run past the edges: even passes draw rounded
    // rectangles and odd ones ellipses, with opaque outlines and fills of alpha 160.
    for (int i = 0; i < 12; ++i) {
        painter.setPen(QPen(QColor::fromHsv(random.bounded(360), 200, 200), 3 + random.bounded(20)));
        painter.setBrush(QColor::fromHsv(random.bounded(360), 120, 90 + random.bounded(160), 160));
        const QRect r(random.bounded(width), random.bounded(height), width / 8 + random.bounded(width / 3),
            height / 8 + random.bounded(height / 3));
        if (i % 2)
            painter.drawEllipse(r);
        else
            painter.drawRoundedRect(r, 20, 20);
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString out = textOption(args, QStringLiteral("--out"));
    if (out.isEmpty()) {
        std::fprintf(stderr,
            "usage: make_pictures --out DIR/ [--count N] [--width W] [--height H] [--quality Q] "
            "[--prefix NAME]\n");
        return 2;
    }
    const int count = intOption(args, QStringLiteral("--count"), 200);
    const int width = intOption(args, QStringLiteral("--width"), 3000);
    const int height = intOption(args, QStringLiteral("--height"), 2000);
    const int quality = intOption(args, QStringLiteral("--quality"), 92);
    const QString prefix = textOption(args, QStringLiteral("--prefix"), QStringLiteral("item"));
    // A few distinct pictures are enough: decoding costs the same whichever one a file holds.
    const int distinct = std::min(count, 8);
    QList<QByteArray> encoded;
    for (int i = 0; i < distinct; ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Picture i uses seed i + 1, and the JPEG lands in bytes through the buffer, so each
        // distinct picture is encoded only once.
        if (!picture(width, height, quint32(i + 1)).save(&buffer, "JPG", quality)) {
            std::fprintf(stderr, "cannot encode a picture\n");
            return 1;
        }
        encoded << bytes;
    }
    // File i holds picture i % distinct: with 200 files and 8 pictures, item9.jpg has the same
    // bytes as item1.jpg. out must end with a separator, because names are joined by plain
    // concatenation.
    for (int i = 0; i < count; ++i) {
        QFile file(out + prefix + QString::number(i) + QStringLiteral(".jpg"));
        if (!file.open(QIODevice::WriteOnly) || file.write(encoded[i % distinct]) != encoded[i % distinct].size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

#pragma once

#include <QSize>
#include <QString>
#include <optional>

class QIODevice;

// A JPEG whose decoding would hold more than this in whole-picture buffers is not decoded.
inline constexpr qint64 maxDecodeBytes = 256LL * 1024 * 1024;

// What a JPEG file says about itself before its first scan, read without decoding any pixels.
struct JpegHeader
{
    QSize size;
    int components = 0;
    bool progressive = false;
    // The first scan holds every component: a sequential decoder then needs only a few rows of blocks at a time.
    // Otherwise (progressive or component by component) it keeps coefficients for the whole picture.
    bool singleScan = false;
    qint64 coefficientBytes = 0; // what the whole-picture coefficient buffers would take
    qint64 scanOffset = 0; // where the first scan's header ends, as a position of the device

    // Memory a decoder needs for the picture itself, not counting its output.
    qint64 decodeBytes() const { return singleScan ? 0 : coefficientBytes; }
};

// Whether the end-of-image marker follows from the device's current position. Compressed data never holds it, so
// a file cut short lacks it (a file may carry other data after it).
bool jpegEndFollows(QIODevice& device);

// Reads the markers from the device's current position up to the first scan. Nothing when the data does not
// start like a JPEG file or ends before the frame and scan headers.
std::optional<JpegHeader> readJpegHeader(QIODevice& device);
std::optional<JpegHeader> readJpegHeader(const QString& path);

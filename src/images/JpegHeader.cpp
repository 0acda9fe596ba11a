/*
 * Reads a JPEG's marker segments from its start-of-image up to the first scan header without
 * decoding pixels. It records the frame's size, component count, progressive flag and each
 * component's sampling factors. From these it computes how much memory whole-picture coefficient
 * buffers would need. jpegEndFollows separately scans the rest of a device for the end-of-image
 * marker.
 */
#include "images/JpegHeader.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstring>

namespace {

bool readBytes(QIODevice& device, unsigned char* out, qint64 count)
{
    // A short read counts as failure.
    return device.read(reinterpret_cast<char*>(out), count) == count;
}

int bigEndian16(const unsigned char* bytes)
{
    // For example, the bytes 0x01 0x2C give 300.
    return (bytes[0] << 8) | bytes[1];
}

bool isStartOfFrame(int marker)
{
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(int marker)
{
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

struct Component
{
    int horizontal = 1;
    int vertical = 1;
};

// Rounds up for non-negative values: ceilDiv(10, 8) is 2.
qint64 ceilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

// For a 100×50 picture with Y at 2×2 and Cb and Cr at 1×1, Y needs 13×7 = 91 blocks and each
// chroma component needs 7×4 = 28 blocks. That is 147 blocks of 128 bytes, 18816 bytes.
qint64 coefficientBytes(QSize size, const QList<Component>& components)
{
    int hMax = 1;
    int vMax = 1;
    for (const Component& c : components) {
        hMax = std::max(hMax, c.horizontal);
        vMax = std::max(vMax, c.vertical);
    }
    qint64 total = 0;
    for (const Component& c : components) {
        const qint64 blocksAcross = ceilDiv(ceilDiv(qint64(size.width()) * c.horizontal, hMax), 8);
        const qint64 blocksDown = ceilDiv(ceilDiv(qint64(size.height()) * c.vertical, vMax), 8);
        total += blocksAcross * blocksDown * 64 * 2; // 64 coefficients of 16 bits per block
    }
    return total;
}

} // namespace

std::optional<JpegHeader> readJpegHeader(QIODevice& device)
{
    unsigned char buffer[8];
    // The data must begin with the start-of-image bytes 0xFF 0xD8.
    if (!readBytes(device, buffer, 2) || buffer[0] != 0xFF || buffer[1] != 0xD8)
        return std::nullopt;

    JpegHeader header;
    QList<Component> components;
    bool frameSeen = false;
    for (;;) {
        // A marker is 0xFF, possibly repeated as fill, then its code.
        unsigned char byte = 0;
        // After each segment the next byte must start a marker; any other byte fails.
        if (!readBytes(device, &byte, 1) || byte != 0xFF)
            return std::nullopt;
        while (byte == 0xFF) {
            if (!readBytes(device, &byte, 1))
                return std::nullopt;
        }
        const int marker = byte;
        // These markers carry no length field, so reading goes straight on to the next marker.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length follows
        // An end-of-image or 0x00 code before the first scan means the header is not usable.
        if (marker == 0xD9 || marker == 0x00)
            return std::nullopt;
        if (!readBytes(device, buffer, 2))
            return std::nullopt;
        const int length = bigEndian16(buffer);
        // The length counts its own two bytes, so values below 2 are invalid.
        if (length < 2)
            return std::nullopt;
        qint64 rest = length - 2;

        if (isStartOfFrame(marker)) {
            // A second frame header fails. The six bytes are precision, height, width and
            // component count, so width comes from offsets 3 and 4.
            if (frameSeen || rest < 6 || !readBytes(device, buffer, 6))
                return std::nullopt;
            rest -= 6;
            header.size = QSize(bigEndian16(buffer + 3), bigEndian16(buffer + 1));
            header.components = buffer[5];
            header.progressive = isProgressive(marker);
            // The segment must still hold 3 bytes for each component: id, sampling factors and
            // table.
            if (header.size.isEmpty() || header.components < 1 || rest < 3 * header.components)
                return std::nullopt;
            for (int i = 0; i < header.components; ++i) {
                if (!readBytes(device, buffer, 3))
                    return std::nullopt;
                rest -= 3;
                Component c;
                // The high nibble is the horizontal factor and the low nibble the vertical; 0 is
                // taken as 1, which keeps the divisions in coefficientBytes valid.
                c.horizontal = std::max(1, buffer[1] >> 4);
                c.vertical = std::max(1, buffer[1] & 0x0F);
                components << c;
            }
            frameSeen = true;
        } else if (marker == 0xDA) {
            if (!frameSeen || rest < 1 || !readBytes(device, buffer, 1))
                return std::nullopt;
            // The scan header's first byte is the count of components in the scan.
            header.singleScan = !header.progressive && buffer[0] == header.components;
            header.coefficientBytes = coefficientBytes(header.size, components);
            // One byte of the scan header was already read, so rest - 1 bytes remain before the
            // offset.
            header.scanOffset = device.pos() + rest - 1;
            return header;
        }
        // Skips whatever is left of the segment, including the unread tail of a frame header.
        if (rest > 0 && device.skip(rest) != rest)
            return std::nullopt;
    }
}

// Reads 64 KiB chunks until the marker is found. A read that returns nothing or fails gives false.
bool jpegEndFollows(QIODevice& device)
{
    char previous = 0;
    char chunk[65536];
    for (;;) {
        const qint64 got = device.read(chunk, sizeof chunk);
        if (got <= 0)
            return false;
        // Catches a marker split across two chunks.
        if (previous == char(0xFF) && chunk[0] == char(0xD9))
            return true;
        const char* end = chunk + got;
        for (const char* p = chunk; p + 1 < end; ++p) {
            // The search stops one byte short of the chunk's end so p[1] stays inside it. The
            // loop's ++p then moves past an 0xFF that was not followed by 0xD9.
            p = static_cast<const char*>(std::memchr(p, 0xFF, std::size_t(end - 1 - p)));
            if (!p)
                break;
            if (p[1] == char(0xD9))
                return true;
        }
        previous = chunk[got - 1];
    }
}

// Opens the file only if it is a regular file, then reads from its start.
std::optional<JpegHeader> readJpegHeader(const QString& path)
{
    // Only a regular file: opening a FIFO would wait for a writer.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readJpegHeader(file);
}

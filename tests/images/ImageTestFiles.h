#pragma once

#include "support/TestFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

// A 1 x 1 GIF89a picture (Qt reads GIF but cannot write it).
inline QByteArray tinyGif()
{
    static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff,
        0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A colourful picture: more than 256 colours, so showing it needs a real reduction.
inline QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

// A JPEG of any size that costs almost nothing to write: one grey component, every block flat, coded with one-bit
// Huffman codes, so the compressed data is all zero bits. Sequential unless progressive (whose data is left out:
// a decoder that keeps whole-picture buffers for it must refuse it from its header alone).
inline QByteArray flatJpeg(int width, int height, bool progressive = false)
{
    QByteArray j;
    const auto u8 = [&](int v) { j.append(char(v & 0xFF)); };
    const auto u16 = [&](int v) {
        u8(v >> 8);
        u8(v);
    };
    u16(0xFFD8);
    u16(0xFFDB); // quantisation table 0, all ones
    u16(67);
    u8(0x00);
    for (int i = 0; i < 64; ++i)
        u8(1);
    u16(progressive ? 0xFFC2 : 0xFFC0);
    u16(11);
    u8(8);
    u16(height);
    u16(width);
    u8(1);
    u8(1);
    u8(0x11);
    u8(0);
    for (int table : {0x00, 0x10}) { // DC and AC tables with the single code "0": DC difference 0, end of block
        u16(0xFFC4);
        u16(20);
        u8(table);
        u8(1);
        for (int i = 1; i < 16; ++i)
            u8(0);
        u8(0);
    }
    u16(0xFFDA);
    u16(8);
    u8(1);
    u8(1);
    u8(0x00);
    u8(0);
    u8(progressive ? 0 : 63);
    u8(0);
    if (!progressive) {
        const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
        j.append(QByteArray(qsizetype((blocks * 2 + 7) / 8), '\0'));
    }
    u16(0xFFD9);
    return j;
}

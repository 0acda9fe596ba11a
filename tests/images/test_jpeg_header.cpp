/*
 * Checks the JPEG header reader and the end-marker scan against bytes held in memory. headerOf and
 * endFollows wrap a QByteArray in a read-only QBuffer, so each read starts at offset zero. The
 * first test checks size, component count, scan layout and decode estimate for a Qt-saved gradient
 * and a generated progressive picture. The second feeds hand-built byte strings in which the end
 * marker is present, hidden or split.
 */
#include "images/ImageTestFiles.h"
#include "images/JpegHeader.h"
#include "support/QtPrint.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Takes the bytes by value so the QBuffer points at a local copy that outlives the read.
std::optional<JpegHeader> headerOf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readJpegHeader(buffer);
}

bool endFollows(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return jpegEndFollows(buffer);
}

TEST(JpegHeader, ReadsSizeAndLayoutWithoutDecoding)
{
    QByteArray photo;
    {
        QBuffer buffer(&photo);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gradient(321, 123).save(&buffer, "JPG", 80));
    }
    std::optional<JpegHeader> h = headerOf(photo);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->size, QSize(321, 123));
    EXPECT_EQ(h->components, 3);
    EXPECT_FALSE(h->progressive);
    EXPECT_TRUE(h->singleScan);
    EXPECT_EQ(h->decodeBytes(), 0);
    EXPECT_GT(h->scanOffset, 100);
    EXPECT_LT(h->scanOffset, photo.size());

    h = headerOf(flatJpeg(20000, 20000, true));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->size, QSize(20000, 20000));
    EXPECT_TRUE(h->progressive);
    EXPECT_FALSE(h->singleScan);
    // 2500 is 20000 / 8, so the expected figure is 2500 × 2500 blocks of 64 values at two bytes
    // each; the sequential photo above expects 0.
    EXPECT_EQ(h->decodeBytes(), 2500LL * 2500 * 64 * 2);

    // Not a JPEG, or one that ends before its first scan.
    for (const QByteArray& bytes :
        {QByteArray(), QByteArray("GIF89a"), photo.left(2), photo.left(photo.indexOf("\xFF\xDA", 2))})
        EXPECT_FALSE(headerOf(bytes)) << bytes.size();
}

TEST(JpegHeader, TheEndMarkerIsFoundWhereverItFalls)
{
    struct Case
    {
        QByteArray bytes;
        bool found;
    };
    // The FF lands at offset 65535 and D9 at 65536, so the marker pair straddles the 64 KiB mark.
    QByteArray straddling(65535, 'a');
    straddling += "\xFF";
    straddling += "\xD9trailer";
    const Case cases[] = {
        {QByteArray("abc\xFF\xD9"), true},
        {QByteArray("abc\xFF\xFF\xD9zz"), true}, // fill bytes before the marker
        {QByteArray::fromHex("616263ff00ffd0"), false}, // a stuffed byte and a restart marker
        {QByteArray("abc\xFF"), false},
        {QByteArray(), false},
        {straddling, true},
        {QByteArray(200000, '\0'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(endFollows(c.bytes), c.found) << c.bytes.left(12).toHex().constData();
}

} // namespace

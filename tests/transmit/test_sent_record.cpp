/*
 * Exercises SentRecord, the per-catalog record of which files reached which host, and the free
 * function hashFile. pathFor names the record beside the catalog. load reads only the section for
 * one host and directory. sent and forget change entries in memory, save writes them out, and
 * unchanged compares a file's size and digest with its entry. Each test saves and then reads back
 * through a fresh SentRecord, so only what reached the disk is checked.
 */
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "transmit/SentRecord.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class SentRecordTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // dir is declared before file, so it is already constructed when file reads dir.path();
    // swapping the two would build the path from an unconstructed QTemporaryDir.
    QString file = dir.path() + QStringLiteral("/ct_shop.sent");
    const QString url = QStringLiteral("ftp.example.com");
};

TEST_F(SentRecordTest, LivesBesideTheCatalogFile)
{
    // Only the extension changes, so the record stays in the catalog's directory.
    EXPECT_EQ(SentRecord::pathFor(QStringLiteral("/shops/ct_shop.mdb")), QStringLiteral("/shops/ct_shop.sent"));
}

TEST_F(SentRecordTest, KeepsOneSectionPerHostAndDirectory)
{
    SentRecord www;
    www.load(file, url, QStringLiteral("www"));
    // The last two values are the size and digest that unchanged compares later; the first is not
    // checked in this file.
    www.sent(QStringLiteral("item1.htm"), {3, 10, "aa"});
    www.sent(QStringLiteral("images/a b.jpg"), {5, 20, "bb"});
    ASSERT_TRUE(www.save());

    SentRecord test;
    test.load(file, url, QStringLiteral("test"));
    // Same file but another directory, so the www entries must not show here.
    EXPECT_EQ(test.size(), 0);
    test.sent(QStringLiteral("item1.htm"), {3, 11, "cc"});
    ASSERT_TRUE(test.save());

    SentRecord again;
    // The host is given with spaces around it, yet the www section is found, so the host is
    // matched without the surrounding spaces.
    again.load(file, QStringLiteral(" ftp.example.com "), QStringLiteral("www"));
    EXPECT_EQ(again.size(), 2);
    EXPECT_TRUE(again.unchanged(QStringLiteral("item1.htm"), 10, "aa"));
    EXPECT_TRUE(again.unchanged(QStringLiteral("images/a b.jpg"), 20, "bb"));
    // Both the size and the digest must match for a file to count as unchanged.
    EXPECT_FALSE(again.unchanged(QStringLiteral("item1.htm"), 10, "ab")); // same size, other bytes
    EXPECT_FALSE(again.unchanged(QStringLiteral("item1.htm"), 11, "aa"));
    EXPECT_FALSE(again.unchanged(QStringLiteral("item2.htm"), 10, "aa"));

    // A file is forgotten before it is sent again, so a failed send leaves no claim behind.
    again.forget(QStringLiteral("item1.htm"));
    ASSERT_TRUE(again.save());
    SentRecord reread;
    reread.load(file, url, QStringLiteral("www"));
    EXPECT_EQ(reread.size(), 1);
    SentRecord other;
    other.load(file, url, QStringLiteral("test"));
    EXPECT_TRUE(other.unchanged(QStringLiteral("item1.htm"), 11, "cc"));
}

TEST_F(SentRecordTest, AnUnreadableRecordCountsAsEmpty)
{
    // Broken JSON makes the load fail without stopping later saves.
    writeBytes(file, "{ not json");
    SentRecord record;
    record.load(file, url, QStringLiteral("www"));
    EXPECT_EQ(record.size(), 0);
    record.sent(QStringLiteral("a.htm"), {1, 1, "dd"});
    EXPECT_TRUE(record.save());
    // After the save, no ".tmp" file is left beside the record.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));
}

// The record lies where anything may be put in its place. What is not a regular file of a sane size is not read
// (counts as empty, so everything is sent) and is replaced, never written through, at the next save.
TEST_F(SentRecordTest, ARecordThatIsNoRegularFileIsNeitherReadNorFollowed)
{
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere.json");
    writeBytes(elsewhere, "{\"targets\": []}");
    struct Case
    {
        const char* what;
        std::function<bool()> plant;
        bool readable;
    };
    // readable is what load must return. A link to a valid record loads, but its empty targets
    // list still leaves the size at 0.
    const Case cases[] = {
        {"a link to a device", [&] { return QFile::link(QStringLiteral("/dev/zero"), file); }, false},
        {"a pipe", [&] { return mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }, false},
        {"a file too large to be a record",
            [&] {
                QFile big(file);
                // At 65 MiB the file is past the size the record accepts, and the loader must
                // refuse it rather than read it.
                return big.open(QIODevice::WriteOnly) && big.resize(qint64(65) * 1024 * 1024);
            },
            false},
        {"a link to a record elsewhere", [&] { return QFile::link(elsewhere, file); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case planted, so each case starts with no file at the path.
        QFile::remove(file);
        ASSERT_TRUE(c.plant());
        SentRecord record;
        EXPECT_EQ(record.load(file, url, QStringLiteral("www")), c.readable);
        EXPECT_EQ(record.size(), 0);
        record.sent(QStringLiteral("a.htm"), {1, 1, "dd"});
        ASSERT_TRUE(record.save());
        // The save replaced the planted thing with a regular file instead of writing into the
        // device, pipe or link.
        EXPECT_TRUE(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
        // The link's target is untouched, so the save did not write through the link.
        EXPECT_EQ(readBytes(elsewhere), QByteArray("{\"targets\": []}"));
        SentRecord reread;
        EXPECT_TRUE(reread.load(file, url, QStringLiteral("www")));
        EXPECT_TRUE(reread.unchanged(QStringLiteral("a.htm"), 1, "dd"));
    }
}

// A size that no file has, or that no integer holds, leaves the entry out.
TEST_F(SentRecordTest, SizesOutOfRangeAreLeftOut)
{
    QByteArray files;
    // Of these sizes only 12 is kept. 1e300 and -1e300 are beyond any integer, 9.3e18 is above the
    // largest qint64 (about 9.22e18), -1 is negative and 1.5 is not whole.
    for (const char* size : {"1e300", "-1e300", "9.3e18", "-1", "1.5", "12"})
        files += QByteArray(files.isEmpty() ? "" : ",") + "\"f" + size + "\": {\"group\": 2, \"size\": " + size
            + ", \"sha256\": \"aa\"}";
    writeBytes(
        file, "{\"targets\": [{\"ftpUrl\": \"ftp.example.com\", \"ftpDir\": \"www\", \"files\": {" + files + "}}]}");
    SentRecord record;
    EXPECT_TRUE(record.load(file, url, QStringLiteral("www")));
    // Five entries are dropped and one is kept, and the load still succeeds.
    EXPECT_EQ(record.size(), 1);
    EXPECT_TRUE(record.unchanged(QStringLiteral("f12"), 12, "aa"));
}

TEST_F(SentRecordTest, HashesFilesByContent)
{
    writeBytes(dir.path() + QStringLiteral("/a"), "same");
    writeBytes(dir.path() + QStringLiteral("/b"), "same");
    writeBytes(dir.path() + QStringLiteral("/c"), "sane");
    qint64 size = 0;
    QByteArray a, b, c;
    ASSERT_TRUE(hashFile(dir.path() + QStringLiteral("/a"), &size, &a));
    EXPECT_EQ(size, 4);
    ASSERT_TRUE(hashFile(dir.path() + QStringLiteral("/b"), &size, &b));
    ASSERT_TRUE(hashFile(dir.path() + QStringLiteral("/c"), &size, &c));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // 64 characters is a SHA-256 digest in hex, two characters per byte for 32 bytes.
    EXPECT_EQ(a.size(), 64);
    // hashFile returns false for a missing file.
    EXPECT_FALSE(hashFile(dir.path() + QStringLiteral("/missing"), &size, &a));
}

} // namespace

#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "transmit/SentRecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SentRecordTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file = dir.path() + QStringLiteral("/ct_shop.sent");
    const QString url = QStringLiteral("ftp.example.com");
};

TEST_F(SentRecordTest, LivesBesideTheCatalogFile)
{
    EXPECT_EQ(SentRecord::pathFor(QStringLiteral("/shops/ct_shop.mdb")), QStringLiteral("/shops/ct_shop.sent"));
}

TEST_F(SentRecordTest, KeepsOneSectionPerHostAndDirectory)
{
    SentRecord www;
    www.load(file, url, QStringLiteral("www"));
    www.sent(QStringLiteral("item1.htm"), {3, 10, "aa"});
    www.sent(QStringLiteral("images/a b.jpg"), {5, 20, "bb"});
    ASSERT_TRUE(www.save());

    SentRecord test;
    test.load(file, url, QStringLiteral("test"));
    EXPECT_EQ(test.size(), 0);
    test.sent(QStringLiteral("item1.htm"), {3, 11, "cc"});
    ASSERT_TRUE(test.save());

    SentRecord again;
    again.load(file, QStringLiteral(" ftp.example.com "), QStringLiteral("www"));
    EXPECT_EQ(again.size(), 2);
    EXPECT_TRUE(again.unchanged(QStringLiteral("item1.htm"), 10, "aa"));
    EXPECT_TRUE(again.unchanged(QStringLiteral("images/a b.jpg"), 20, "bb"));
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
    writeBytes(file, "{ not json");
    SentRecord record;
    record.load(file, url, QStringLiteral("www"));
    EXPECT_EQ(record.size(), 0);
    record.sent(QStringLiteral("a.htm"), {1, 1, "dd"});
    EXPECT_TRUE(record.save());
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));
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
    EXPECT_EQ(a.size(), 64);
    EXPECT_FALSE(hashFile(dir.path() + QStringLiteral("/missing"), &size, &a));
}

} // namespace

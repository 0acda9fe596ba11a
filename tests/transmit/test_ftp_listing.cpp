/*
 * Tests turning FTP directory listings into entries and choosing and storing order files.
 * parseListingLine must find the name, size and directory flag in Unix-style lines of varied
 * column widths, owners, dates and month names, and in DOS-style lines. It must reject lines that
 * are not entries. parseListing splits a raw reply on CRLF, LF or a final unterminated line, and
 * orderFiles picks the order files from the entries. isSafeOrderName refuses names that could
 * reach outside the folder, and freeOrderPath picks a local name that replaces no existing file.
 */
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "transmit/FtpListing.h"
#include "transmit/OrderFetch.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One listing line with its expected entry; a null name means the parser must return no entry, and
// size and directory are then unused.
struct LineCase
{
    const char* line;
    const char* name; // nullptr: not an entry
    qint64 size;
    bool directory;
};

class ListingLine : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(ListingLine, GivesTheNameFieldWhateverTheColumns)
{
    const LineCase& c = GetParam();
    const std::optional<ListingEntry> entry = parseListingLine(QString::fromUtf8(c.line));
    // A mismatch in whether an entry exists stops the case, and a line that correctly gives no
    // entry has nothing more to check.
    ASSERT_EQ(entry.has_value(), c.name != nullptr) << c.line;
    if (!entry)
        return;
    EXPECT_EQ(entry->name, QString::fromUtf8(c.name));
    EXPECT_EQ(entry->size, c.size);
    EXPECT_EQ(entry->directory, c.directory);
}

// The cases include names with spaces, a name shaped like a date, and a name with a leading blank
// that must be kept. A symbolic link gives only the part before " -> ", and an ACL "+" on the mode
// is allowed. A DOS directory line has no size and gives -1.
INSTANTIATE_TEST_SUITE_P(Transmit, ListingLine,
    ::testing::Values(
        // pyftpdlib
        LineCase {"-rw-r--r--   1 root     root            6 Dec 13 18:12 name with space.txt", "name with space.txt",
            6, false},
        // vsftpd: numeric owners, other widths
        LineCase {"-rw-r--r--    1 1001     1001         2048 Dec 13 18:13 o-1702490000.txt", "o-1702490000.txt", 2048,
            false},
        // a year instead of a time, a wide size, no group
        LineCase {"-rw-r--r-- 1 shop 123456789 Jan  2  2023 O-OLD.TXT", "O-OLD.TXT", 123456789, false},
        // names that look like the columns before them
        LineCase {"-rw-r--r--   1 ftp ftp  12 Mar  5 09:01 12 Jan 10 2020", "12 Jan 10 2020", 12, false},
        LineCase {"-rw-r--r--   1 ftp ftp  3 Mar  5 09:01  leading blank", " leading blank", 3, false},
        LineCase {"drwxr-xr-x   2 ftp ftp 4096 Mar  5 09:01 o-folder", "o-folder", 4096, true},
        LineCase {"lrwxrwxrwx   1 ftp ftp   9 Mar  5 09:01 o-link -> o-target", "o-link", 9, false},
        LineCase {"-rw-r--r--+  1 ftp ftp  7 Mar  5 09:01 acl.txt", "acl.txt", 7, false},
        // German month names
        LineCase {"-rw-r--r--   1 ftp ftp  7 Dez 13 18:12 o-dez.txt", "o-dez.txt", 7, false},
        // DOS style, as IIS sends it
        LineCase {"12-13-23  06:12PM                 1234 o-iis.txt", "o-iis.txt", 1234, false},
        LineCase {"12-13-2023  18:12       <DIR>          orders", "orders", -1, true},
        LineCase {"total 12", nullptr, 0, false}, LineCase {"", nullptr, 0, false},
        LineCase {"o-not-a-listing-line", nullptr, 0, false}));

TEST(Listing, SplitsLinesAndFindsTheOrders)
{
    // The "total" line is dropped, so five entries remain. The expected orders leave out the
    // directory o-dir and the files index.htm and order.txt, and keep the upper-case O-UPPER.TXT.
    const QByteArray raw = "total 3\r\n"
                           "-rw-r--r--   1 ftp ftp  5 Dec 13 18:12 index.htm\r\n"
                           "-rw-r--r--   1 ftp ftp  5 Dec 13 18:12 o-2.txt\r\n"
                           "drwxr-xr-x   2 ftp ftp  5 Dec 13 18:12 o-dir\r\n"
                           "-rw-r--r--   1 ftp ftp  5 Dec 13 18:12 O-UPPER.TXT\n"
                           "-rw-r--r--   1 ftp ftp  5 Dec 13 18:12 order.txt";
    const QList<ListingEntry> entries = parseListing(raw);
    ASSERT_EQ(entries.size(), 5);
    QStringList orders;
    for (const ListingEntry& e : orderFiles(entries))
        orders << e.name;
    EXPECT_EQ(orders, (QStringList {QStringLiteral("o-2.txt"), QStringLiteral("O-UPPER.TXT")}));
}

// A name is taken whole, whatever bytes it holds: a CR inside it, or bytes that are not UTF-8, which are kept as
// they came so that the host can be asked for that very file.
TEST(Listing, NamesKeepTheirOwnBytes)
{
    // The byte 0xE9 alone is not valid UTF-8. The display name gets a replacement character, while
    // rawName keeps the byte for the request to the host.
    const QList<ListingEntry> entries = parseListing("-rw-r--r--   1 ftp ftp  5 Dec 13 18:12 o-caf\xe9.txt\r\n"
                                                     "-rw-r--r--   1 ftp ftp  5 Dec 13 18:12 o-a\rb.txt\r\n");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].rawName, QByteArray("o-caf\xe9.txt"));
    EXPECT_EQ(entries[0].name, QStringLiteral("o-caf\uFFFD.txt"));
    EXPECT_EQ(entries[1].rawName, QByteArray("o-a\rb.txt"));
    // The carriage return kept inside the name makes it unfit to use as an order name.
    EXPECT_FALSE(isSafeOrderName(entries[1].name));
}

TEST(Listing, OrderNamesThatCouldLeaveTheFolderAreRefused)
{
    // The refused names hold parent-folder parts, either slash, a CR LF that would begin a second
    // command line, a control byte, or nothing at all.
    for (const char* bad : {"o-../../etc/passwd", "o-..", "o-a/b", "o-a\\b", "o-\r\nDELE x", "o-\x01", ""})
        EXPECT_FALSE(isSafeOrderName(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"o-1702490000.txt", "o-with blank", "o-.hidden-ish"})
        EXPECT_TRUE(isSafeOrderName(QString::fromLatin1(good))) << good;
}

// A taken name gets "_1", then "_2", inserted before its extension. A name without an extension,
// like "o-2", gets the suffix at its end.
TEST(Listing, AFetchedOrderNeverReplacesOneKeptBefore)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(freeOrderPath(folder, QStringLiteral("o-1.txt")), folder + QStringLiteral("o-1.txt"));
    writeBytes(folder + QStringLiteral("o-1.txt"), "first");
    EXPECT_EQ(freeOrderPath(folder, QStringLiteral("o-1.txt")), folder + QStringLiteral("o-1_1.txt"));
    writeBytes(folder + QStringLiteral("o-1_1.txt"), "second");
    EXPECT_EQ(freeOrderPath(folder, QStringLiteral("o-1.txt")), folder + QStringLiteral("o-1_2.txt"));
    writeBytes(folder + QStringLiteral("o-2"), "no extension");
    EXPECT_EQ(freeOrderPath(folder, QStringLiteral("o-2")), folder + QStringLiteral("o-2_1"));
}

} // namespace

/*
 * Tests the local inbox of fetched orders over a temporary folder. refresh lists only plain files
 * whose names begin with lower-case "o-", newest first by modification time, each with its first
 * line. text returns a file's whole content. markHandled moves an order into orders/handled below
 * the folder and drops it from the list. It never overwrites a handled order of the same name, and
 * on failure it leaves the order where it was and reports why.
 */
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "transmit/OrderInbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The modification time is set back by secondsAgo, so each test decides the listing order; a
// failed ASSERT here ends only this helper.
void writeOrder(const QString& path, const QByteArray& text, int secondsAgo)
{
    ASSERT_TRUE(writeBytes(path, text));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

QStringList namesOf(const OrderInbox& inbox)
{
    QStringList names;
    for (const OrderFile& order : inbox.orders())
        names << order.name;
    return names;
}

TEST(OrderInbox, ListsFetchedOrdersNewestFirstWithTheirFirstLine)
{
    QTemporaryDir home;
    const QString dir = home.path() + u'/';
    writeOrder(dir + QStringLiteral("o-1001"), "Order 1001 from Ann\r\n2 x Bowl\r\n", 300);
    writeOrder(dir + QStringLiteral("o-1002"), "Order 1002 from Bo\n", 10);
    // The entries below are left out of the list: the upper-case O-upper, dir.lst, the folder
    // o-folder and the link o-link.
    writeOrder(dir + QStringLiteral("O-upper"), "not fetched", 5);
    writeOrder(dir + QStringLiteral("dir.lst"), "listing", 1);
    QDir().mkpath(dir + QStringLiteral("o-folder"));
    QFile::link(dir + QStringLiteral("dir.lst"), dir + QStringLiteral("o-link"));

    OrderInbox inbox(dir);
    inbox.refresh();
    // o-1002 is ten seconds old and o-1001 three hundred, so o-1002 comes first.
    EXPECT_EQ(namesOf(inbox), (QStringList {QStringLiteral("o-1002"), QStringLiteral("o-1001")}));
    // The first line is given without its CR LF, while text returns the file's bytes unchanged.
    EXPECT_EQ(inbox.orders()[1].firstLine, QStringLiteral("Order 1001 from Ann"));
    EXPECT_EQ(OrderInbox::text(inbox.orders()[1]), QStringLiteral("Order 1001 from Ann\r\n2 x Bowl\r\n"));
}

// Handling an order moves it aside; nothing is deleted, and an order of a name handled before keeps both.
TEST(OrderInbox, MarkHandledMovesTheOrderWithoutReplacingAnother)
{
    QTemporaryDir home;
    const QString dir = home.path() + u'/';
    writeOrder(dir + QStringLiteral("o-7"), "first order 7", 20);
    OrderInbox inbox(dir);
    inbox.refresh();
    QString error;
    ASSERT_TRUE(inbox.markHandled(inbox.orders().first(), &error)) << error.toStdString();
    // The inbox list drops the order at once, with no refresh in between.
    EXPECT_TRUE(inbox.orders().isEmpty());
    EXPECT_EQ(readBytes(dir + QStringLiteral("orders/handled/o-7")), QByteArray("first order 7"));

    writeOrder(dir + QStringLiteral("o-7"), "second order 7", 10);
    inbox.refresh();
    ASSERT_TRUE(inbox.markHandled(inbox.orders().first(), &error));
    EXPECT_EQ(readBytes(dir + QStringLiteral("orders/handled/o-7")), QByteArray("first order 7"));
    // The second o-7 finds the name taken in handled, so it is stored as "o-7.2" and the first
    // order is kept.
    EXPECT_EQ(readBytes(dir + QStringLiteral("orders/handled/o-7.2")), QByteArray("second order 7"));
}

TEST(OrderInbox, AnOrderThatCannotBeMovedStaysAndSaysWhy)
{
    QTemporaryDir home;
    const QString dir = home.path() + u'/';
    writeOrder(dir + QStringLiteral("o-9"), "order 9", 20);
    // A plain file named "orders" stands where the folder must be created, so the move has to fail
    // before the order is touched.
    ASSERT_TRUE(writeBytes(dir + QStringLiteral("orders"), "a file where the folder would go"));
    OrderInbox inbox(dir);
    inbox.refresh();
    QString error;
    EXPECT_FALSE(inbox.markHandled(inbox.orders().first(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create the folder"))) << error.toStdString();
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("o-9")));
}

} // namespace

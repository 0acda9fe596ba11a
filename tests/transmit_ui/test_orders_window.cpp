/*
 * Tests OrdersWindow over an OrderInbox in a temporary folder. The list shows each order's first
 * line in column 2, and the text view shows the chosen order. The handled button moves the order
 * into orders/handled, and it emits problem and keeps the order listed when that folder cannot be
 * made.
 */
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "transmit/OrderInbox.h"
#include "transmit/ui/OrdersWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The window lists the orders with their first line and shows the chosen one; handling one that cannot be moved
// leaves it listed and says why.
TEST(OrdersWindow, ShowsTheOrdersAndTellsWhyOneCannotBeHandled)
{
    QTemporaryDir home;
    const QString dir = home.path() + u'/';
    // The lines end in CRLF, and the listed first line must come without the line ending.
    ASSERT_TRUE(writeBytes(dir + QStringLiteral("o-1"), "Order 1 from Ann\r\n1 x Bowl\r\n"));
    OrderInbox inbox(dir);
    OrdersWindow window(inbox);
    window.showOrders();
    ASSERT_EQ(window.list()->topLevelItemCount(), 1);
    EXPECT_EQ(window.list()->topLevelItem(0)->text(2), QStringLiteral("Order 1 from Ann"));
    EXPECT_TRUE(window.textView()->toPlainText().contains(QStringLiteral("1 x Bowl")));

    // A plain file named "orders" stands where the folder must go, so creating orders/handled
    // fails.
    ASSERT_TRUE(writeBytes(dir + QStringLiteral("orders"), "a file where the folder would go"));
    // Each problem signal carries its message as argument 0.
    QSignalSpy problems(&window, &OrdersWindow::problem);
    window.handledButton()->click();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0][0].toString().startsWith(QStringLiteral("Cannot create the folder")));
    EXPECT_EQ(window.list()->topLevelItemCount(), 1);

    // Once the blocking file is gone the same click succeeds, and with no orders left the button
    // is disabled.
    QFile::remove(dir + QStringLiteral("orders"));
    window.handledButton()->click();
    EXPECT_EQ(window.list()->topLevelItemCount(), 0);
    EXPECT_FALSE(window.handledButton()->isEnabled());
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("orders/handled/o-1")));
}

} // namespace

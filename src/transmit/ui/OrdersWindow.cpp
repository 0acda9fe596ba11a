/*
 * A dialog over an OrderInbox, which shows the fetched orders one row each, with the chosen
 * order's text beneath them. showOrders refreshes the inbox and rebuilds the list through fill
 * before the window is raised. Choosing a row shows that order's text, and "Mark as handled" hands
 * the order to the inbox and rebuilds the list. A row's position is its index into the inbox's
 * orders(), so the list must be refilled whenever the inbox changes. A failed move is reported
 * through the problem signal.
 */
#include "transmit/ui/OrdersWindow.h"

#include "transmit/OrderInbox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

OrdersWindow::OrdersWindow(OrderInbox& inbox, QWidget* parent)
    : QDialog(parent)
    , m_inbox(inbox)
    , m_list(new QTreeWidget(this))
    , m_text(new QPlainTextEdit(this))
    , m_handled(new QPushButton(QStringLiteral("Mark as handled"), this))
{
    setObjectName(QStringLiteral("ordersWindow"));
    setWindowTitle(QStringLiteral("Orders"));
    m_list->setObjectName(QStringLiteral("orderList"));
    m_list->setHeaderLabels({QStringLiteral("Order"), QStringLiteral("Date"), QStringLiteral("First line")});
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->header()->setStretchLastSection(true);
    m_text->setObjectName(QStringLiteral("orderText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_handled->setObjectName(QStringLiteral("markHandled"));
    m_handled->setToolTip(QStringLiteral("Move the order to the orders/handled folder of the program directory"));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_list);
    split->addWidget(m_text);
    // When the splitter grows, the order text takes the extra height.
    split->setStretchFactor(1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_handled, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_handled, &QPushButton::clicked, this, &OrdersWindow::markHandled);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &OrdersWindow::showSelected);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
}

void OrdersWindow::showOrders()
{
    m_inbox.refresh();
    fill();
    show();
    raise();
    activateWindow();
}

void OrdersWindow::fill()
{
    m_list->clear();
    for (const OrderFile& order : m_inbox.orders()) {
        auto* row = new QTreeWidgetItem(
            m_list, {order.name, QLocale().toString(order.modified, QLocale::ShortFormat), order.firstLine});
        row->setData(0, Qt::UserRole, order.path);
    }
    // Only the Order and Date columns are sized to their contents, and the last column stretches
    // to fill the rest.
    for (int c = 0; c < 2; ++c)
        m_list->resizeColumnToContents(c);
    // Making the first row current emits currentItemChanged, so showSelected fills the text pane
    // without another call.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    else
        m_text->setPlainText(QStringLiteral("No orders have been fetched. Catalog Transmissions, GET NEW ORDERS, "
                                            "fetches the orders left on the host."));
    m_handled->setEnabled(m_list->topLevelItemCount() > 0);
}

void OrdersWindow::showSelected()
{
    // The row's position serves as the index into the inbox's orders(). The range check returns an
    // empty pane when there is no current row or the index falls outside the inbox's list.
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= m_inbox.orders().size()) {
        m_text->clear();
        return;
    }
    m_text->setPlainText(OrderInbox::text(m_inbox.orders()[row]));
}

void OrdersWindow::markHandled()
{
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= m_inbox.orders().size())
        return;
    QString error;
    const bool handled = m_inbox.markHandled(m_inbox.orders()[row], &error);
    // The list is refilled whether or not the move worked, so rows and inbox agree again before
    // any error is signalled.
    fill();
    if (!handled)
        Q_EMIT problem(error);
}

#pragma once

#include <QDialog>

class OrderInbox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// "Orders": the fetched order files, newest first, with their date and first line; the selected order's text; and
// "Mark as handled", which sets the order aside in the handled folder.
class OrdersWindow : public QDialog
{
    Q_OBJECT
public:
    OrdersWindow(OrderInbox& inbox, QWidget* parent = nullptr);

    // Reads the orders again and shows the window.
    void showOrders();

    QTreeWidget* list() const { return m_list; }
    QPlainTextEdit* textView() const { return m_text; }
    QPushButton* handledButton() const { return m_handled; }
    // Room for an order's name, date and first line side by side, and a few lines of its text.
    QSize sizeHint() const override { return {760, 520}; }

Q_SIGNALS:
    // An order could not be set aside: why, for the user.
    void problem(const QString& text);

private:
    void fill();
    void showSelected();
    void markHandled();

    OrderInbox& m_inbox;
    QTreeWidget* m_list;
    QPlainTextEdit* m_text;
    QPushButton* m_handled;
};

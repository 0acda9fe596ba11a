#pragma once

#include <QDialog>
#include <functional>

class Interaction;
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
    OrdersWindow(OrderInbox& inbox, std::function<Interaction&()> ui, QWidget* parent = nullptr);

    // Reads the orders again and shows the window.
    void showOrders();

    QTreeWidget* list() const { return m_list; }
    QPlainTextEdit* textView() const { return m_text; }
    QPushButton* handledButton() const { return m_handled; }

private:
    void fill();
    void showSelected();
    void markHandled();

    OrderInbox& m_inbox;
    std::function<Interaction&()> m_ui;
    QTreeWidget* m_list;
    QPlainTextEdit* m_text;
    QPushButton* m_handled;
};

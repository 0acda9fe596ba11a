#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One order file fetched from the host.
struct OrderFile
{
    QString name; // "o-..."
    QString path;
    QDateTime modified;
    QString firstLine;
};

// The orders fetched into the program directory and not yet handled, and the step that sets one aside. Nothing is
// ever deleted: a handled order moves to "orders/handled/" in the program directory.
class OrderInbox
{
public:
    explicit OrderInbox(QString programDir);

    // Reads the folder again: regular files whose names begin with "o-", newest first.
    void refresh();
    const QList<OrderFile>& orders() const { return m_orders; }

    // The whole text of an order (the first few megabytes of an order that is larger than any order should be).
    static QString text(const OrderFile& order);

    // Moves the order into the handled folder (under a free name there). False, with the reason in error, when it
    // cannot be moved; the order then stays where it was.
    bool markHandled(const OrderFile& order, QString* error);

    QString handledFolder() const;

private:
    QString m_programDir;
    QList<OrderFile> m_orders;
};

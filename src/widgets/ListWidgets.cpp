/*
 * Refills a list while a QSignalBlocker keeps it quiet, so clearing and reselecting send no
 * signals.
 */
#include "widgets/ListWidgets.h"

#include <QListWidget>
#include <QSignalBlocker>

void showEntries(QListWidget* list, const QStringList& entries, int selected)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentRow(selected);
}

#pragma once

#include <QStringList>

class QListWidget;

// Puts entries into list with selected (or none for -1) current, without telling the list's watchers.
void showEntries(QListWidget* list, const QStringList& entries, int selected);

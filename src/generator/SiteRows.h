#pragma once

#include "store/CatalogRows.h"

#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The fields of an `items` row that the page writers use. Numbers stay QVariants so that an absent value can
// write nothing.
struct PageItem
{
    qint64 rowid = 0;
    QString number, category, name, description, image, soundFile, styleSheet;
    QString udf[5];
    QVariant salePrice, retail, shipClass;
    int pointer = 0;
};

// Every `items` row in stored order, read with one query.
QList<PageItem> readPageItems(Database& catalogDb);
// Every `categories` row in stored order.
QList<Category> readCategories(Database& catalogDb);

struct PointerUpdate
{
    qint64 rowid;
    int pointer;
};
// Stores the new `pointer` of each row given, all in one transaction; false, with nothing changed, when the
// catalogue refuses (a run goes on with the map it has in memory).
bool writePointers(Database& catalogDb, const QString& table, const QList<PointerUpdate>& updates);

// SQLite compares text without regard to ASCII letter case; this is the key such a comparison uses.
QString engineFold(const QString& text);

#pragma once

#include "store/CatalogRows.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

class Database;
class Record;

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

// The same fields of an `items` row read on its own.
PageItem pageItemOf(const Record& row);
// Every `items` row in stored order, read with one query and handed to visit one at a time, so that a run over
// a large catalogue never holds every description at once; visit returns false to stop.
void forEachPageItem(Database& catalogDb, const std::function<bool(const PageItem&)>& visit);
// What a category's list page shows of an item.
struct ListItem
{
    QString number, category, image;
    int pointer = 0;
};
// Every `items` row in stored order, as the list pages need it.
QList<ListItem> readListItems(Database& catalogDb);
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

// The categories the catalogue tree shows, as engineFold keys of their names: those whose parent is exactly "NONE"
// and, below them, those whose parent names a shown one as the engine compares. What lies outside (below a deleted
// category, or in a ring of parents) is gathered apart by the tree and gets no pages.
QSet<QString> categoriesInTree(const QList<QPair<QString, QString>>& namesAndParents);

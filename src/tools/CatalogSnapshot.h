#pragma once

#include "tools/SiteProblem.h"

#include <QHash>
#include <QList>
#include <QString>

class Database;

// What the site check needs of the catalogue, read once: no descriptions, no names, each category name held once,
// so 100,000 items stay small.
struct CheckedCategory
{
    QString name, parent;
    int pointer = 0;
};

struct CheckedItem
{
    QString number, category, image;
    double salePrice = 0, retail = 0;
    bool hasSalePrice = false, hasRetail = false; // false when empty
    bool hasPage = false; // the last run gave it a page (see CatalogSnapshot::read)
    int pointer = 0;
};

struct CatalogSnapshot
{
    QList<CheckedCategory> categories; // stored order
    QList<CheckedItem> items; // stored order
    QHash<int, int> itemOfPage; // N of "itemN.htm" -> index in items

    // Reads both tables. Which items have pages is told by the `pointer` fields the last run stored: pages are
    // numbered in stored order from 0, so the k-th item with a page holds k. Items left without a page hold 0 as
    // well; among those before the item holding 1, page 0 belongs to the first whose picture opens below
    // imageDir (a run that left items out kept only those), or to the first of them when none does. Any other
    // page belongs to the first item holding its number.
    static CatalogSnapshot read(Database& catalogDb, const QString& imageDir);

    // What a page of the site shows: the home page, the category of "subN", "subpN" and "subiN", the item of
    // "itemN"; none for the others.
    SiteSubject subjectOfPage(const QString& pageName, const QString& startFile) const;
};

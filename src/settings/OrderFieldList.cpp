/*
 * Treats an order-field list as a run of entries that each end in a comma. An entry counts only at
 * the start or right after a comma, so "SIZE," is not found inside "XSIZE,".
 */
#include "settings/OrderFieldList.h"

bool listHasOrderField(const QString& list, const QString& name)
{
    const QString entry = name + QLatin1Char(',');
    return list.startsWith(entry) || list.contains(QLatin1Char(',') + entry);
}

QString listWithOrderField(const std::optional<QString>& list, const QString& name)
{
    if (!list)
        return name + QLatin1Char(',');
    if (listHasOrderField(*list, name))
        return *list;
    return *list + name + QLatin1Char(',');
}

std::optional<QString> listWithoutOrderField(const std::optional<QString>& list, const QString& name)
{
    if (!list || list->isEmpty())
        return list;
    const QString entry = name + QLatin1Char(',');
    if (list->startsWith(entry))
        return list->mid(entry.size());
    // For "SIZE,COLOR,FIT," and the name "COLOR", at is 4, the comma after SIZE, and the result is
    // "SIZE," followed by "FIT,".
    const qsizetype at = list->indexOf(QLatin1Char(',') + entry);
    if (at < 0)
        return list;
    // Keeps the comma that ends the entry before.
    return list->left(at + 1) + list->mid(at + 1 + entry.size());
}

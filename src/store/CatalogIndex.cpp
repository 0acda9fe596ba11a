/*
 * Looks up an index description by name in a fixed table of five entries, each giving the index
 * name, its table, its column and a flag; any other name yields nullopt.
 */
#include "store/CatalogIndex.h"

#include <array>

std::optional<CatalogIndex> catalogIndex(const QString& name)
{
    static const std::array<CatalogIndex, 5> indexes = {{
        {QStringLiteral("categories"), QStringLiteral("Categories"), QStringLiteral("category name"), true},
        {QStringLiteral("parents"), QStringLiteral("Categories"), QStringLiteral("parent category"), false},
        {QStringLiteral("item number"), QStringLiteral("Items"), QStringLiteral("item number"), true},
        {QStringLiteral("category"), QStringLiteral("Items"), QStringLiteral("category"), false},
        {QStringLiteral("scheme"), QStringLiteral("schemes"), QStringLiteral("scheme name"), false},
    }};
    for (const CatalogIndex& index : indexes) {
        // Names match without regard to case, so "Item Number" finds the "item number" entry.
        if (index.name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return std::nullopt;
}

#pragma once

#include <QString>
#include <optional>

// The named indexes the program orders and seeks by, with the table and key field each one covers.
struct CatalogIndex
{
    QString name;
    QString table;
    QString keyField;
    bool unique = false;
};

// Looks an index up by its name, without regard to case.
std::optional<CatalogIndex> catalogIndex(const QString& name);

#pragma once

#include "tools/CsvReader.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <span>

// The three kinds of item list VENDRA reads and writes: its own (the Items field names), the product file of the
// hosted shop system, and that of the WordPress shop plug-in.
enum class ColumnSet { Vendra, Shopify, WooCommerce };

// One column of a column set and the Items field it fills.
struct ColumnMapping
{
    ColumnSet set;
    const char* column; // as the header names it (compared without regard to case)
    const char* field; // the Items field
    const char* rule; // how the value is taken, for the help
};

// The mapping of the two foreign sets, one row per column (VENDRA's own columns are the field names themselves).
std::span<const ColumnMapping> columnMappings();

// Every Items field in the table's order: the columns of VENDRA's own set.
const QStringList& itemFieldColumns();

QString columnSetName(ColumnSet set); // "vendra", "shopify", "woocommerce"
std::optional<ColumnSet> columnSetFromName(const QString& name);
// The set whose columns the header holds; nothing when it is none of the three.
std::optional<ColumnSet> recogniseColumnSet(const QStringList& header);

// One item as a row of the file gives it: Items field name to text (nothing for a null), with the row number.
struct ImportRow
{
    int fileRow = 0;
    QHash<QString, CsvField> values;
    QStringList categoryPath; // top-level category first; the last part is the item's category
};

// The items of a file of the given set, in file order. Columns that map to nothing are named in ignored.
QList<ImportRow> mapRecords(const CsvTable& table, ColumnSet set, QStringList* ignored);

// The parts of a category path written "Parent > Child".
QStringList splitCategoryPath(const QString& path);

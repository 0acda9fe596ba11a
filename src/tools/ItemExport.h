#pragma once

#include "tools/ItemColumnSets.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Database;

// The items of the catalogue (all, or those of one category and the categories below it) as a CSV file of the
// given column set, in stored order, with CRLF line ends and numbers in the C locale. VENDRA's own set holds every
// Items field, a null as an empty field and an empty text as "", so importing the file gives the same rows.
// Nothing and an error text when the category does not exist or the catalogue cannot be read.
std::optional<QByteArray> exportItems(Database& db, ColumnSet set, const QString& category, QString* error);

// A number in the C locale with the fewest digits that read back as the same value, never an exponent.
QString exportNumber(double value);

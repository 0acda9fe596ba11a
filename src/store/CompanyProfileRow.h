#pragma once

#include "store/Database.h"
#include "store/Record.h"

#include <optional>

inline const QString companyProfileTable = QStringLiteral("company profile");

// The catalogue's `company profile` row: a catalogue holds one, the first in stored order. Empty when the table
// has no row; throws DatabaseError when the engine cannot read it.
std::optional<Record> companyProfileRow(Database& db);

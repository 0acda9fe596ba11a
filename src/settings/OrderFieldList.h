#pragma once

#include <QString>
#include <optional>

// The rules of "APPLY TO ALL CATEGORIES" and "REMOVE FROM ALL CATEGORIES" on one category's order-field list
// ("SIZE,COLOR,"; std::nullopt for a null list). Names are compared exactly, letter case included.

// True when name is one of the list's entries.
bool listHasOrderField(const QString& list, const QString& name);
// The list with name appended unless it is an entry already; a null list becomes "name,".
QString listWithOrderField(const std::optional<QString>& list, const QString& name);
// The list without its first entry name; null and empty lists, and lists without the entry, stay as they are.
std::optional<QString> listWithoutOrderField(const std::optional<QString>& list, const QString& name);

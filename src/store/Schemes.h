#pragma once

#include <QStringList>

class Database;

// The `scheme name` of every row of `schemes`, in stored order.
QStringList schemeNamesInStoredOrder(Database& configDb);

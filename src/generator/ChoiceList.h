#pragma once

#include "generator/GenerationContext.h"

#include <QList>
#include <QString>

// The choice list of the n-th name (1 to 5) of an order-field list such as "Size,Color,": the name padded with
// blanks to 10 characters, ": <select name=NAME>", one "<option>" per order option of that exact field name,
// then "</select>". Empty when the list has no n-th name; text after the last comma is not a name.
QString buildChoiceList(const QString& orderFieldList, int n, const QList<OrderOption>& orderOptions);

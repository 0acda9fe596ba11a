#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The nearest whole number, halves going to the even neighbour; nothing outside the 32-bit range.
std::optional<qint32> roundToInt32(double value);

// A number in plain decimal with at most 15 significant digits: 24.9875, 1020, -0.5, never an exponent.
QString plainDecimal(double value);

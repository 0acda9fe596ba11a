#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The texts the editors and the tree filter take for numbers: an optional sign, digits with at most one decimal
// point (at least one digit), and blanks around them. No exponents, no thousands separators.
std::optional<double> numberFromText(const QString& text);
inline bool isNumberText(const QString& text)
{
    return numberFromText(text).has_value();
}

// The nearest whole number, halves going to the even neighbour; nothing outside the 32-bit range.
std::optional<qint32> roundToInt32(double value);

// A number in plain decimal with at most 15 significant digits: 24.9875, 1020, -0.5, never an exponent.
QString plainDecimal(double value);

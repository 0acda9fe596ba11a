#pragma once

#include <QString>
#include <optional>

// The value of a number typed as the settings pages show numbers: an optional sign, digits with at most one decimal
// point, blanks around it; no exponent, and nothing too large to be finite. Empty otherwise ("Must be a decimal
// value!").
std::optional<double> decimalNumber(const QString& text);

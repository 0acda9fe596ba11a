#pragma once

#include <QString>
#include <optional>

// The value of a number typed as the settings pages and the editors take numbers: an optional sign, digits with at
// most one decimal point (at least one digit), blanks around it; no exponent, no thousands separators, and nothing
// too large to be finite. Empty otherwise.
std::optional<double> decimalNumber(const QString& text);

// What a numeric field holds besides the number itself.
enum class NumberKind {
    Plain, // weights, sizes, classes
    Amount, // money: a currency sign may lead, as prices are written
    Rate, // a trailing "%" means hundredths: "6%" is 0.06
};

// A number as a user types it into a field of that kind: blanks anywhere between the parts, and the sign or "%"
// the kind allows. The value is what the field stores.
std::optional<double> typedNumber(const QString& text, NumberKind kind);

/*
 * Checks the form of a settings-page number with a pattern, then converts it and refuses any
 * result that is not finite.
 */
#include "settings/DecimalNumber.h"

#include <QRegularExpression>
#include <cmath>

std::optional<double> decimalNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A long run of digits passes the pattern but overflows, so it is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

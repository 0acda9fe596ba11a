#include "text/DecimalNumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// The currency signs a price may start with: the common ones and the one of the user's own settings.
bool isCurrencySign(const QString& text)
{
    static const QStringList signs {QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("£"), QStringLiteral("¥")};
    return signs.contains(text) || (!text.isEmpty() && text == QLocale().currencySymbol());
}

} // namespace

std::optional<double> decimalNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Read with a digit on each side of the point, as the C locale's reader wants it.
    QString digits = match.captured(2);
    if (digits.startsWith(u'.'))
        digits.prepend(u'0');
    if (digits.endsWith(u'.'))
        digits.append(u'0');
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -value : value;
}

std::optional<double> typedNumber(const QString& text, NumberKind kind)
{
    QString digits = text;
    // Called for every number field of every imported row: no pattern compiled per call.
    digits.removeIf([](QChar c) { return c.isSpace(); });
    QString sign;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        sign = digits.left(1);
        digits.remove(0, 1);
    }
    if (kind == NumberKind::Amount) {
        // "$12.50", "-$3", "$-3" and "€ 4" all name an amount.
        static const QRegularExpression leadingSign(QStringLiteral("^[^\\d.+-]+"));
        const QRegularExpressionMatch match = leadingSign.match(digits);
        if (match.hasMatch() && isCurrencySign(match.captured())) {
            digits.remove(0, match.capturedLength());
            if (sign.isEmpty() && (digits.startsWith(u'-') || digits.startsWith(u'+'))) {
                sign = digits.left(1);
                digits.remove(0, 1);
            }
        }
    }
    const bool percent = kind == NumberKind::Rate && digits.endsWith(u'%');
    if (percent)
        digits.chop(1);
    if (digits.startsWith(u'-') || digits.startsWith(u'+'))
        return std::nullopt; // one sign only
    const std::optional<double> value = decimalNumber(sign + digits);
    if (!value || !percent)
        return value;
    return *value / 100;
}

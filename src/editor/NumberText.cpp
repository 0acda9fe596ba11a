#include "editor/NumberText.h"

#include <cmath>
#include <limits>

std::optional<qint32> roundToInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // rint rounds in the current mode, which is to nearest with ties to even unless someone changed it.
    const double rounded = std::rint(value);
    if (rounded < double(std::numeric_limits<qint32>::min()) || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

QString plainDecimal(double value)
{
    const QString general = QString::number(value, 'g', 15);
    const qsizetype e = general.indexOf(u'e');
    if (e < 0)
        return general;
    // Spell the exponent out: the digits of the mantissa with the point moved.
    QString mantissa = general.left(e);
    const int exponent = general.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    const qsizetype dot = mantissa.indexOf(u'.');
    QString digits = mantissa;
    digits.remove(u'.');
    const qsizetype point = (dot < 0 ? mantissa.size() : dot) + exponent;
    QString plain;
    if (point <= 0)
        plain = QStringLiteral("0.") + QString(-point, u'0') + digits;
    else if (point >= digits.size())
        plain = digits + QString(point - digits.size(), u'0');
    else
        plain = digits.left(point) + u'.' + digits.mid(point);
    return negative ? u'-' + plain : plain;
}

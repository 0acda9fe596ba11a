/*
 * Writes each control character as "\x" and two lowercase hex digits; text without any is returned
 * as it is, so no copy is built.
 */
#include "text/ControlEscape.h"

#include <algorithm>

namespace {

bool isControl(char16_t c)
{
    // For example, ESC (0x1b) becomes "\x1b" and DEL becomes "\x7f".
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

} // namespace

QString escapeControlCharacters(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            out += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

/*
 * Splits paths at the separator, takes file names out of text, and rewrites stored text and
 * colours into the forms pages use.
 */
#include "text/TextHelpers.h"

QString fileNamePart(const QString& path)
{
    // Without a separator, lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(pathSeparator) + 1);
}

QString directoryPart(const QString& path)
{
    const qsizetype at = path.lastIndexOf(pathSeparator);
    return at < 0 ? QString() : path.left(at);
}

QString nameBefore(qsizetype p, const QString& text)
{
    if (p < 1 || text.isEmpty())
        return {};
    // Worked example: p = 5 in "a/bcd|x" gives last = 4 ('d'). The walk stops at '/', so the
    // result is "bcd". A p past the end takes the last character.
    qsizetype last = std::min(p, text.size()) - 1; // 0-based index of position p
    qsizetype first = last + 1;
    while (first > 0) {
        const QChar c = text.at(first - 1);
        if (c == u'\\' || c == u'|' || c == u':' || c == u'=' || c == u'/' || c == pathSeparator)
            break;
        --first;
    }
    return text.mid(first, last - first + 1);
}

QString plusForSpaces(const QString& text)
{
    QString out = text;
    out.replace(QChar(u' '), QChar(u'+'));
    return out;
}

// For example, the stored "#102030" becomes "#302010".
QString htmlColor(const QString& stored)
{
    // "#", the last two characters, then two from position 4, then two from position 2 (1-based).
    return QStringLiteral("#") + stored.right(2) + stored.mid(3, 2) + stored.mid(1, 2);
}

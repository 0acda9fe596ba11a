/*
 * Expands the bar-delimited tokens in a description into page bytes. For example, "See |CAT:Pots|
 * now" becomes "See " followed by the link prefix, the map's page for Pots, and then " now". An
 * empty token, "||", writes nothing.
 */
#include "generator/Description.h"

#include "generator/GenerationContext.h"
#include "generator/PageMap.h"

namespace {

void appendToken(const QString& token, const GenerationContext& g, const PageMap& map, QByteArray& page)
{
    if (token.compare(QLatin1String("imagepath"), Qt::CaseInsensitive) == 0) {
        page += g.imagePrefix.toUtf8();
    } else if (token.size() > 4 && token.startsWith(QLatin1String("CAT:"))) {
        page += (g.linkPrefix + map.categoryPageFor(token.mid(4))).toUtf8();
    } else if (token.size() > 4 && token.startsWith(QLatin1String("ITEM:"))) {
        page += (g.linkPrefix + map.itemPageFor(token.mid(5))).toUtf8();
    }
}

} // namespace

void writeDescription(const QString& text, const GenerationContext& g, const PageMap& map, QByteArray& page)
{
    qsizetype at = 0;
    while (at < text.size()) {
        // With no further bar, the rest of the text is copied as it is.
        const qsizetype open = text.indexOf(u'|', at);
        if (open < 0) {
            page += QStringView(text).mid(at).toUtf8();
            return;
        }
        page += QStringView(text).mid(at, open - at).toUtf8();
        const qsizetype close = text.indexOf(u'|', open + 1);
        // Text after an unclosed bar is dropped, but the text before that bar has already been
        // written.
        if (close < 0)
            return;
        appendToken(text.mid(open + 1, close - open - 1), g, map, page);
        // Scanning resumes after the closing bar, so a bar is never shared between two tokens.
        at = close + 1;
    }
}

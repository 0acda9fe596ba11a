#include "generator/StyleSheet.h"

#include "generator/PageFile.h"
#include "store/RegularFile.h"

CompiledStyleSheet CompiledStyleSheet::compile(const QByteArray& text)
{
    CompiledStyleSheet sheet;
    QByteArray pending; // literal text not yet followed by a kept token
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf('|', at);
        if (open < 0) {
            pending.append(text.constData() + at, text.size() - at);
            break;
        }
        pending.append(text.constData() + at, open - at);
        const qsizetype close = text.indexOf('|', open + 1);
        if (close < 0)
            break; // an unfinished token at the end of the file is dropped
        const QByteArrayView written(text.constData() + open + 1, close - open - 1);
        const StyleToken token = styleTokenFor(written);
        if (token != StyleToken::Unknown) {
            Piece piece;
            piece.literal = pending;
            piece.token = token;
            if (token == StyleToken::CatLink)
                piece.linkName = QString::fromUtf8(written.sliced(4));
            else if (token == StyleToken::ItemLink)
                piece.linkName = QString::fromUtf8(written.sliced(5));
            sheet.m_literalSize += pending.size();
            sheet.m_pieces.push_back(std::move(piece));
            pending.clear();
        }
        at = close + 1;
    }
    sheet.m_literalSize += pending.size();
    sheet.m_tail = pending;
    return sheet;
}

void expandInto(const CompiledStyleSheet& sheet, TokenSource& tokens, QByteArray& page)
{
    page.reserve(page.size() + sheet.literalSize() + 64 * qsizetype(sheet.pieces().size()));
    for (const CompiledStyleSheet::Piece& piece : sheet.pieces()) {
        page.append(piece.literal);
        tokens.append(piece, page);
    }
    page.append(sheet.tail());
}

const CompiledStyleSheet* StyleSheetCache::get(const QString& path)
{
    const auto found = m_sheets.constFind(path);
    if (found != m_sheets.cend())
        return found->get();
    std::shared_ptr<const CompiledStyleSheet> sheet;
    if (const std::optional<QByteArray> text = readRegularFile(path, maxStyleSheetBytes))
        sheet = std::make_shared<const CompiledStyleSheet>(CompiledStyleSheet::compile(*text));
    m_sheets.insert(path, sheet);
    return sheet.get();
}

Expansion expandStyleSheet(StyleSheetCache& sheets, const QString& path, const QString& htmlDir,
    const QString& pageName, TokenSource& tokens, QString* error)
{
    const CompiledStyleSheet* sheet = sheets.get(path);
    if (!sheet)
        return Expansion::NoStyleSheet;
    QByteArray page;
    expandInto(*sheet, tokens, page);
    return writePageFile(htmlDir + pageName, page, error) ? Expansion::Written : Expansion::NotWritten;
}

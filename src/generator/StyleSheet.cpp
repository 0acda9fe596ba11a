/*
 * Turns style sheet text into literal runs and recognised tokens, then fills a page from them
 * through a TokenSource. compile runs once per sheet, through StyleSheetCache. expandInto walks
 * the pieces and asks the source for each token's bytes. When a token drops its picture,
 * expandInto cuts the page back to the open IMG tag and skips input up to the tag's closing '>'.
 * expandStyleSheet combines the cache, the expansion and a direct file write.
 */
#include "generator/StyleSheet.h"

#include "generator/PageFile.h"
#include "store/RegularFile.h"

#include <cctype>

CompiledStyleSheet CompiledStyleSheet::compile(const QByteArray& text)
{
    CompiledStyleSheet sheet;
    // Literal text accumulates across unknown tokens, so "a|zz|b" with zz unknown yields the
    // single literal "ab".
    QByteArray pending; // literal text not yet followed by a kept token
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf('|', at);
        if (open < 0) {
            pending.append(text.constData() + at, text.size() - at);
            break;
        }
        pending.append(text.constData() + at, open - at);
        // Example: "x|city|y" gives open=1 and close=6, written "city", a piece with literal "x",
        // and the tail "y".
        const qsizetype close = text.indexOf('|', open + 1);
        if (close < 0)
            break; // an unfinished token at the end of the file is dropped
        const QByteArrayView written(text.constData() + open + 1, close - open - 1);
        const StyleToken token = styleTokenFor(written);
        if (token != StyleToken::Unknown) {
            Piece piece;
            piece.literal = pending;
            piece.token = token;
            // The link name is what follows the 4-byte "cat:" or the 5-byte "item:".
            if (token == StyleToken::CatLink)
                piece.linkName = QString::fromUtf8(written.sliced(4));
            else if (token == StyleToken::ItemLink)
                piece.linkName = QString::fromUtf8(written.sliced(5));
            // The total of all literal bytes lets expandInto reserve the page in one step.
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

namespace {

// When the page written since `from` ends inside an open IMG tag, cuts the tag's start off and says so.
bool cutOpenPictureTag(QByteArray& page, qsizetype from)
{
    // Only the last '<' matters: when a '>' follows it, the tag is already closed. Bytes before
    // `from` belong to earlier output and are never cut.
    const qsizetype open = page.lastIndexOf('<');
    if (open < from || page.indexOf('>', open) >= 0)
        return false;
    const QByteArrayView tag = QByteArrayView(page).sliced(open + 1);
    // The tag must start with "img" in any case, followed by whitespace, so "<image " does not
    // count.
    if (tag.size() < 4 || qstrnicmp(tag.data(), "img", 3) != 0 || !std::isspace(static_cast<unsigned char>(tag[3])))
        return false;
    page.truncate(open);
    return true;
}

// Appends a literal, or while a dropped tag is open, what follows its closing ">"; false while it stays open.
bool appendLiteral(QByteArray& page, QByteArrayView literal, bool& dropping)
{
    if (dropping) {
        // While dropping, the literal up to and including the first '>' is discarded; with no '>',
        // the whole literal goes and dropping continues.
        const qsizetype close = literal.indexOf('>');
        if (close < 0)
            return false;
        literal = literal.sliced(close + 1);
        dropping = false;
    }
    page.append(literal);
    return true;
}

} // namespace

void expandInto(const CompiledStyleSheet& sheet, TokenSource& tokens, QByteArray& page)
{
    const qsizetype start = page.size();
    // The reserve estimates 64 bytes per token on top of the literal bytes.
    page.reserve(page.size() + sheet.literalSize() + 64 * qsizetype(sheet.pieces().size()));
    bool dropping = false;
    for (const CompiledStyleSheet::Piece& piece : sheet.pieces()) {
        if (!appendLiteral(page, piece.literal, dropping))
            continue; // a token inside the dropped tag goes with it
        if (tokens.dropsEnclosingPicture(piece) && cutOpenPictureTag(page, start)) {
            dropping = true;
            continue;
        }
        tokens.append(piece, page);
    }
    // The tail can also end a drop. If the tag never closes, everything after the cut is lost.
    appendLiteral(page, sheet.tail(), dropping);
}

const CompiledStyleSheet* StyleSheetCache::get(const QString& path)
{
    const auto found = m_sheets.constFind(path);
    if (found != m_sheets.cend())
        return found->get();
    // A failed read is cached as null too, so a missing sheet is not read again during the run.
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
    // The page is written straight to its file here, not through a write queue.
    return writePageFile(htmlDir + pageName, page, error) ? Expansion::Written : Expansion::NotWritten;
}

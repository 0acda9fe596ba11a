#pragma once

#include "generator/StyleToken.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// A style sheet parsed once: literal bytes interrupted by tokens. Literal bytes are kept exactly as read
// (style sheets are single-byte text, so nothing is decoded); tokens that no page knows are dropped here,
// which leaves the text around them joined.
class CompiledStyleSheet
{
public:
    struct Piece
    {
        QByteArray literal; // written before the token
        StyleToken token = StyleToken::Unknown;
        QString linkName; // the name after "cat:" or "item:", letter case kept
    };

    static CompiledStyleSheet compile(const QByteArray& text);

    const std::vector<Piece>& pieces() const { return m_pieces; }
    const QByteArray& tail() const { return m_tail; }
    qsizetype literalSize() const { return m_literalSize; }

private:
    std::vector<Piece> m_pieces;
    QByteArray m_tail;
    qsizetype m_literalSize = 0;
};

// Answers the tokens of one page. Append the value's bytes (UTF-8 for catalogue text) to `page`.
class TokenSource
{
public:
    virtual ~TokenSource() = default;
    virtual void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) = 0;
    // True when the token, standing inside an IMG tag, leaves the page without that picture: the whole tag is
    // left out rather than naming a picture that is not there.
    virtual bool dropsEnclosingPicture(const CompiledStyleSheet::Piece&) const { return false; }
};

// Appends the expanded page to `page`. A token that drops its enclosing picture takes the IMG tag it stands in
// with it, from its "<" to its ">"; outside an IMG tag it is written as any other.
void expandInto(const CompiledStyleSheet& sheet, TokenSource& tokens, QByteArray& page);

// The style sheets of one run, each read and parsed once by its path.
class StyleSheetCache
{
public:
    // Null when the file cannot be read: only a regular file of at most maxStyleSheetBytes is (a folder, a pipe or
    // a device is not).
    const CompiledStyleSheet* get(const QString& path);

private:
    QHash<QString, std::shared_ptr<const CompiledStyleSheet>> m_sheets;
};

enum class Expansion {
    Written,
    NoStyleSheet, // the style sheet cannot be read; nothing was written
    NotWritten, // the page could not be written
};

// Expands the style sheet at `path` into htmlDir + pageName. For NotWritten, error (when given) receives the
// system's reason.
Expansion expandStyleSheet(StyleSheetCache& sheets, const QString& path, const QString& htmlDir,
    const QString& pageName, TokenSource& tokens, QString* error = nullptr);

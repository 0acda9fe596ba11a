// libFuzzer target: any bytes as a style sheet, expanded with a token source that answers every token.
#include "generator/StyleSheet.h"

#include <cstddef>
#include <cstdint>

namespace {

class EchoTokens : public TokenSource
{
public:
    void append(const CompiledStyleSheet::Piece& piece, QByteArray& page) override
    {
        page += "<" + QByteArray::number(int(piece.token)) + ":" + piece.linkName.toUtf8() + ">";
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const CompiledStyleSheet sheet = CompiledStyleSheet::compile(text);
    EchoTokens tokens;
    QByteArray page;
    expandInto(sheet, tokens, page);
    // Text outside bars is copied unchanged, so the page never loses a literal byte.
    if (page.size() < sheet.literalSize())
        __builtin_trap();
    return 0;
}

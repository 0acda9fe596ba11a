// libFuzzer target: any text as the home page's description, walked with a small page map.
#include "generator/Description.h"
#include "generator/GenerationContext.h"
#include "generator/PageMap.h"

#include <cstddef>
#include <cstdint>

// Each input is handled alone: the bytes become the home page's description, and the finished page
// is thrown away, so only a crash or a trap inside writeDescription counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The map is built once, on the first call, and every later input reuses it; "Saws" has
    // "Tools" in its parent field, so the walk has a parent and a child category to link to.
    static PageMap map = [] {
        PageMap m;
        m.setCategories({{QStringLiteral("Tools"), QStringLiteral("sub0.htm"), QStringLiteral("NONE"),
                             QStringLiteral("subp0.htm"), QStringLiteral("subi0.htm")},
            {QStringLiteral("Saws"), QStringLiteral("sub1.htm"), QStringLiteral("Tools"), QStringLiteral("EMPTY"),
                QStringLiteral("subi1.htm")}});
        return m;
    }();
    GenerationContext g;
    g.linkPrefix = QStringLiteral("http://shop.example/");
    g.imagePrefix = QStringLiteral("file:///tmp/images/");
    QByteArray page;
    // fromUtf8 turns every byte sequence into some QString, so inputs that are not valid UTF-8
    // still reach writeDescription.
    writeDescription(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), g, map, page);
    return 0;
}

#include "tools/HtmlLinks.h"

#include <algorithm>
#include <gumbo.h>
#include <vector>

// The parser allocates every node, attribute and text piece on its own: from a bump arena that is emptied after
// each page, that is a pointer increment, and the tree goes at once instead of piece by piece.
struct HtmlLinkReader::Arena
{
    static constexpr std::size_t chunkSize = std::size_t(1) << 20;
    static constexpr std::size_t kept = 8 * chunkSize; // what a very large page leaves behind is given back

    struct Chunk
    {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };
    std::vector<Chunk> chunks;
    std::size_t current = 0; // the chunk being filled
    std::size_t used = 0; // in it

    void* allocate(std::size_t n)
    {
        n = (n + 15) & ~std::size_t(15); // as malloc aligns
        while (current < chunks.size() && used + n > chunks[current].size) {
            ++current;
            used = 0;
        }
        if (current == chunks.size()) {
            const std::size_t size = std::max(chunkSize, n);
            chunks.push_back({std::make_unique<char[]>(size), size});
            used = 0;
        }
        void* p = chunks[current].bytes.get() + used;
        used += n;
        return p;
    }

    void clear()
    {
        std::size_t total = 0;
        std::size_t keep = 0;
        while (keep < chunks.size() && total + chunks[keep].size <= kept)
            total += chunks[keep++].size;
        chunks.resize(keep);
        current = 0;
        used = 0;
    }

    static void* gumboAllocate(void* arena, std::size_t n) { return static_cast<Arena*>(arena)->allocate(n); }
    static void gumboFree(void*, void*) { }
};

namespace {

QByteArrayView attributeValue(const GumboElement& element, const char* name)
{
    const GumboAttribute* a = gumbo_get_attribute(&element.attributes, name);
    return a ? QByteArrayView(a->value) : QByteArrayView();
}

bool hasAttribute(const GumboElement& element, const char* name)
{
    return gumbo_get_attribute(&element.attributes, name) != nullptr;
}

QByteArrayView tagName(const GumboElement& element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QByteArrayView(gumbo_normalized_tagname(element.tag));
    // A tag the tokenizer does not know: its name as written.
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QByteArrayView(piece.data, qsizetype(piece.length));
}

class Collector
{
public:
    explicit Collector(const std::function<void(const HtmlLinkView&)>& take)
        : m_take(take)
    { }

    void walk(const GumboNode* root)
    {
        // Explicit stack: a page may nest deeper than the C++ stack is comfortable with.
        struct Step
        {
            const GumboNode* node;
            QByteArrayView href; // of the nearest enclosing link
        };
        std::vector<Step> stack {{root, {}}};
        while (!stack.empty()) {
            const Step step = stack.back();
            stack.pop_back();
            if (step.node->type != GUMBO_NODE_ELEMENT && step.node->type != GUMBO_NODE_TEMPLATE)
                continue;
            const GumboElement& element = step.node->v.element;
            QByteArrayView href = step.href;
            if (element.attributes.length > 0)
                visit(element, href);
            if (element.tag == GUMBO_TAG_A)
                href = attributeValue(element, "href");
            for (unsigned i = element.children.length; i > 0; --i)
                stack.push_back({static_cast<const GumboNode*>(element.children.data[i - 1]), href});
        }
    }

private:
    void add(const GumboElement& element, const char* attribute, QByteArrayView url, QByteArrayView enclosingHref)
    {
        if (url.isEmpty())
            return;
        const bool frame = element.tag == GUMBO_TAG_FRAME || element.tag == GUMBO_TAG_IFRAME;
        m_take(HtmlLinkView {tagName(element), attribute, url, enclosingHref, frame});
    }

    void visit(const GumboElement& element, QByteArrayView enclosingHref)
    {
        const GumboTag tag = element.tag;
        if (tag == GUMBO_TAG_A || tag == GUMBO_TAG_AREA || tag == GUMBO_TAG_LINK)
            add(element, "href", attributeValue(element, "href"), {});
        if (tag == GUMBO_TAG_FORM)
            add(element, "action", attributeValue(element, "action"), {});
        if (tag == GUMBO_TAG_META && hasAttribute(element, "http-equiv")
            && QString::fromUtf8(attributeValue(element, "http-equiv"))
                    .trimmed()
                    .compare(QLatin1String("refresh"), Qt::CaseInsensitive)
                == 0) {
            const QByteArray target
                = refreshTarget(QString::fromUtf8(attributeValue(element, "content")).trimmed()).toUtf8();
            add(element, "content", target, {});
        }
        if (tag != GUMBO_TAG_A && tag != GUMBO_TAG_FORM && tag != GUMBO_TAG_META && tag != GUMBO_TAG_LINK
            && tag != GUMBO_TAG_AREA) {
            // input type=image, img, frame, iframe, script, embed, bgsound, audio, source, ...
            add(element, "src", attributeValue(element, "src"), enclosingHref);
        }
        add(element, "background", attributeValue(element, "background"), enclosingHref);
    }

    const std::function<void(const HtmlLinkView&)>& m_take;
};

} // namespace

QString refreshTarget(const QString& content)
{
    // "N; url=ADDRESS", the blanks around "=" allowed; the address may be quoted.
    const qsizetype semicolon = content.indexOf(u';');
    if (semicolon < 0)
        return {};
    QString rest = content.mid(semicolon + 1).trimmed();
    if (!rest.startsWith(QLatin1String("url"), Qt::CaseInsensitive))
        return rest;
    rest = rest.mid(3).trimmed();
    if (!rest.startsWith(u'='))
        return {};
    rest = rest.mid(1).trimmed();
    if (rest.size() >= 2 && (rest.front() == u'"' || rest.front() == u'\'') && rest.back() == rest.front())
        rest = rest.mid(1, rest.size() - 2);
    return rest.trimmed();
}

HtmlLinkReader::HtmlLinkReader()
    : m_arena(std::make_unique<Arena>())
{ }

HtmlLinkReader::~HtmlLinkReader() = default;

void HtmlLinkReader::read(QByteArrayView html, const std::function<void(const HtmlLinkView&)>& take)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Arena::gumboAllocate;
    options.deallocator = &Arena::gumboFree;
    options.userdata = m_arena.get();
    options.max_errors = 0; // the parse errors of old-style pages are many and of no use here
    const GumboOutput* output = gumbo_parse_with_options(&options, html.data(), std::size_t(html.size()));
    Collector(take).walk(output->root);
    m_arena->clear(); // the whole tree at once: gumbo_destroy_output would free it node by node, for nothing
}

QList<HtmlLink> htmlLinks(const QByteArray& html)
{
    QList<HtmlLink> links;
    HtmlLinkReader reader;
    reader.read(html, [&links](const HtmlLinkView& link) {
        const QString url = QString::fromUtf8(link.url).trimmed();
        if (url.isEmpty())
            return;
        links.append({QString::fromUtf8(link.tag).toLower(), QLatin1String(link.attribute), url,
            QString::fromUtf8(link.enclosingHref).trimmed()});
    });
    return links;
}

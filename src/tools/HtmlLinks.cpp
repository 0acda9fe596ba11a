#include "tools/HtmlLinks.h"

#include <algorithm>
#include <cstring>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <mutex>
#include <vector>

namespace {

// The tokenizer's tables are built once for the process, before any thread parses.
void initialiseParser()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

const char* attributeValue(const xmlChar** attributes, const char* name)
{
    if (!attributes)
        return nullptr;
    for (const xmlChar** a = attributes; a[0]; a += 2) {
        if (std::strcmp(reinterpret_cast<const char*>(a[0]), name) == 0)
            return a[1] ? reinterpret_cast<const char*>(a[1]) : "";
    }
    return nullptr;
}

QByteArrayView view(const char* text)
{
    return text ? QByteArrayView(text) : QByteArrayView();
}

bool is(const char* tag, const char* name)
{
    return std::strcmp(tag, name) == 0;
}

// A browser reads the content of these as text up to their end tag (a frame set's alternative, a title, a style
// sheet, a script, ...). The parser would take tags in some of them, and an alternative to frames would swallow the
// frames that follow it, so their content is left out before the page is parsed; a page's style sheet is most of its
// bytes, which the parser then need not read character by character.
constexpr const char* textOnlyTags[]
    = {"style", "script", "noframes", "noembed", "noscript", "iframe", "textarea", "xmp", "title"};

bool endsName(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The length of the tag name at html[at] when it is name, case aside and followed by the end of a name; else 0.
qsizetype nameAt(QByteArrayView html, qsizetype at, const char* name)
{
    const qsizetype length = qsizetype(std::strlen(name));
    if (at + length >= html.size())
        return 0;
    for (qsizetype i = 0; i < length; ++i) {
        if ((html[at + i] | 0x20) != name[i])
            return 0;
    }
    return endsName(html[at + length]) ? length : 0;
}

QByteArrayView withoutTextContent(QByteArrayView html, QByteArray& buffer)
{
    buffer.clear();
    qsizetype copied = 0; // html before this is in buffer
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype open = html.indexOf('<', at);
        if (open < 0)
            break;
        at = open + 1;
        const char* const* found = std::find_if(std::begin(textOnlyTags), std::end(textOnlyTags),
            [&](const char* name) { return nameAt(html, open + 1, name) > 0; });
        if (found == std::end(textOnlyTags))
            continue;
        const qsizetype startEnd = html.indexOf('>', open);
        if (startEnd < 0)
            break;
        qsizetype end = startEnd + 1;
        while ((end = html.indexOf('<', end)) >= 0
            && !(end + 1 < html.size() && html[end + 1] == '/' && nameAt(html, end + 2, *found) > 0))
            ++end;
        if (end < 0)
            end = html.size();
        buffer.append(html.sliced(copied, startEnd + 1 - copied));
        copied = end;
        at = end;
    }
    if (copied == 0)
        return html;
    buffer.append(html.sliced(copied));
    return buffer;
}

} // namespace

// Follows the start and end tags the streaming parser reports for the link that encloses the current element.
struct HtmlLinkReader::State
{
    htmlParserCtxtPtr context = nullptr; // kept from page to page: its name dictionary and buffers are reused
    const std::function<void(const HtmlLinkView&)>* take = nullptr;
    std::vector<bool> linkOpen; // per open element: whether it is a link
    std::vector<QByteArray> hrefs; // of the open links, innermost last
    QByteArray page; // the page without the content of its text-only elements, when it has any

    void reset(const std::function<void(const HtmlLinkView&)>& t)
    {
        take = &t;
        linkOpen.clear();
        hrefs.clear();
    }

    void add(const char* tag, const char* attribute, QByteArrayView url, QByteArrayView enclosingHref)
    {
        if (url.isEmpty())
            return;
        const bool frame = is(tag, "frame") || is(tag, "iframe");
        (*take)(HtmlLinkView {QByteArrayView(tag), attribute, url, enclosingHref, frame});
    }

    void start(const char* tag, const xmlChar** attributes)
    {
        const QByteArrayView enclosing = hrefs.empty() ? QByteArrayView() : QByteArrayView(hrefs.back());
        const bool link = is(tag, "a");
        if (attributes) {
            if (link || is(tag, "area") || is(tag, "link"))
                add(tag, "href", view(attributeValue(attributes, "href")), {});
            if (is(tag, "form"))
                add(tag, "action", view(attributeValue(attributes, "action")), {});
            const char* equiv = is(tag, "meta") ? attributeValue(attributes, "http-equiv") : nullptr;
            if (equiv
                && QString::fromUtf8(equiv).trimmed().compare(QLatin1String("refresh"), Qt::CaseInsensitive) == 0) {
                const QByteArray target
                    = refreshTarget(QString::fromUtf8(attributeValue(attributes, "content")).trimmed()).toUtf8();
                add(tag, "content", target, {});
            }
            if (!link && !is(tag, "form") && !is(tag, "meta") && !is(tag, "link") && !is(tag, "area")) {
                // input type=image, img, frame, iframe, script, embed, bgsound, audio, source, ...
                add(tag, "src", view(attributeValue(attributes, "src")), enclosing);
            }
            add(tag, "background", view(attributeValue(attributes, "background")), enclosing);
        }
        linkOpen.push_back(link);
        if (link)
            hrefs.emplace_back(attributeValue(attributes, "href"));
    }

    void end()
    {
        if (linkOpen.empty())
            return;
        if (linkOpen.back())
            hrefs.pop_back();
        linkOpen.pop_back();
    }

    static State& of(void* context) { return *static_cast<State*>(static_cast<htmlParserCtxtPtr>(context)->_private); }
    static void startElement(void* context, const xmlChar* name, const xmlChar** attributes)
    {
        of(context).start(reinterpret_cast<const char*>(name), attributes);
    }
    static void endElement(void* context, const xmlChar*) { of(context).end(); }
};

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
    : m_state(std::make_unique<State>())
{
    initialiseParser();
    // Only the tags and their attributes are wanted: no tree, no text, no messages.
    m_state->context = htmlNewParserCtxt();
    if (m_state->context) {
        std::memset(m_state->context->sax, 0, sizeof(*m_state->context->sax));
        m_state->context->sax->startElement = &State::startElement;
        m_state->context->sax->endElement = &State::endElement;
    }
}

HtmlLinkReader::~HtmlLinkReader()
{
    if (m_state->context)
        htmlFreeParserCtxt(m_state->context);
}

void HtmlLinkReader::read(QByteArrayView html, const std::function<void(const HtmlLinkView&)>& take)
{
    htmlParserCtxtPtr context = m_state->context;
    if (!context)
        return;
    m_state->reset(take);
    context->_private = m_state.get();
    // Nothing is fetched: no external entity, no DTD.
    const int options
        = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD;
    const QByteArrayView page = withoutTextContent(html, m_state->page);
    if (htmlDocPtr document = htmlCtxtReadMemory(context, page.data(), int(page.size()), nullptr, nullptr, options))
        xmlFreeDoc(document);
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

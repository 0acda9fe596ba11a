#include "tools/HtmlLinks.h"

#include <gumbo.h>
#include <vector>

namespace {

QString attributeValue(const GumboElement& element, const char* name)
{
    const GumboAttribute* a = gumbo_get_attribute(&element.attributes, name);
    return a ? QString::fromUtf8(a->value).trimmed() : QString();
}

QString tagName(const GumboElement& element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromUtf8(gumbo_normalized_tagname(element.tag));
    // A tag the tokenizer does not know: its name as written.
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QString::fromUtf8(piece.data, int(piece.length)).toLower();
}

class Collector
{
public:
    QList<HtmlLink> links;

    void walk(const GumboNode* root)
    {
        // Explicit stack: a page may nest deeper than the C++ stack is comfortable with.
        struct Step
        {
            const GumboNode* node;
            QString href; // of the nearest enclosing link
        };
        std::vector<Step> stack {{root, {}}};
        while (!stack.empty()) {
            const Step step = stack.back();
            stack.pop_back();
            if (step.node->type != GUMBO_NODE_ELEMENT && step.node->type != GUMBO_NODE_TEMPLATE)
                continue;
            const GumboElement& element = step.node->v.element;
            const QString tag = tagName(element);
            QString href = step.href;
            visit(element, tag, href);
            if (tag == QLatin1String("a"))
                href = attributeValue(element, "href");
            for (unsigned i = element.children.length; i > 0; --i)
                stack.push_back({static_cast<const GumboNode*>(element.children.data[i - 1]), href});
        }
    }

private:
    void add(const QString& tag, const char* attribute, const QString& url, const QString& enclosingHref)
    {
        if (!url.isEmpty())
            links.append({tag, QLatin1String(attribute), url, enclosingHref});
    }

    void visit(const GumboElement& element, const QString& tag, const QString& enclosingHref)
    {
        if (tag == QLatin1String("a") || tag == QLatin1String("area") || tag == QLatin1String("link"))
            add(tag, "href", attributeValue(element, "href"), {});
        if (tag == QLatin1String("form"))
            add(tag, "action", attributeValue(element, "action"), {});
        if (tag == QLatin1String("meta")
            && attributeValue(element, "http-equiv").compare(QLatin1String("refresh"), Qt::CaseInsensitive) == 0)
            add(tag, "content", refreshTarget(attributeValue(element, "content")), {});
        if (tag != QLatin1String("a") && tag != QLatin1String("form") && tag != QLatin1String("meta")
            && tag != QLatin1String("link") && tag != QLatin1String("area")) {
            // input type=image, img, frame, iframe, script, embed, bgsound, audio, source, ...
            add(tag, "src", attributeValue(element, "src"), enclosingHref);
        }
        add(tag, "background", attributeValue(element, "background"), enclosingHref);
    }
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

QList<HtmlLink> htmlLinks(const QByteArray& html)
{
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.constData(), size_t(html.size()));
    Collector collector;
    collector.walk(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return collector.links;
}

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

// One address a page names: where it stands and what it says, as written (entities decoded, blanks trimmed).
struct HtmlLink
{
    QString tag; // lower case: "a", "frame", "img", "form", "meta", ...
    QString attribute; // "href", "src", "background", "action", or "content" for a refresh
    QString url;
    // For a picture inside a link, the link's own address: the list pages show an item as a thumbnail in a link to
    // its page, so a missing thumbnail can be laid at that item's door.
    QString enclosingHref;
};

// The same, as the parser hands it over: views into the parsed page, valid during the call only, blanks not yet
// trimmed (a value may be blank only).
struct HtmlLinkView
{
    QByteArrayView tag; // lower case
    const char* attribute;
    QByteArrayView url;
    QByteArrayView enclosingHref;
    bool frame; // a frame or an iframe: what its src names is a page, not a picture
};

// Every address a browser would load or follow from the page: href (links, areas, style sheets), src (frames,
// pictures, scripts, embedded sounds), background (any element), form action, and the address of a refresh line.
// Parsed with a real HTML tokenizer, so old-style pages (upper-case tags, unquoted values, frames) and hand-written
// ones read as a browser reads them. Empty addresses are left out.
QList<HtmlLink> htmlLinks(const QByteArray& html);

// Reads pages one after another for htmlLinks' addresses without building a string per address: a site check
// reads every page of a large site. The tags are taken as the tokenizer meets them, no tree is built. One reader
// per thread.
class HtmlLinkReader
{
public:
    HtmlLinkReader();
    ~HtmlLinkReader();
    HtmlLinkReader(const HtmlLinkReader&) = delete;
    HtmlLinkReader& operator=(const HtmlLinkReader&) = delete;

    // Calls take for each address, in htmlLinks' order.
    void read(QByteArrayView html, const std::function<void(const HtmlLinkView&)>& take);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The address in a refresh line's content, "5; url = page.htm" -> "page.htm"; empty when it names none.
QString refreshTarget(const QString& content);

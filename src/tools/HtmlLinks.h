#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

// Every address a browser would load or follow from the page: href (links, areas, style sheets), src (frames,
// pictures, scripts, embedded sounds), background (any element), form action, and the address of a refresh line.
// Parsed with a real HTML tokenizer, so old-style pages (upper-case tags, unquoted values, frames) and hand-written
// ones read as a browser reads them. Empty addresses are left out.
QList<HtmlLink> htmlLinks(const QByteArray& html);

// The address in a refresh line's content, "5; url = page.htm" -> "page.htm"; empty when it names none.
QString refreshTarget(const QString& content);

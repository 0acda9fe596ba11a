#pragma once

#include "tools/HtmlLinks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// The addresses one page names, as written, packed into one buffer: a site check holds the pages read ahead of
// the walk, and a string per address would cost more than the page.
struct PageLinks
{
    struct Link
    {
        qsizetype url, urlSize, enclosing, enclosingSize;
        bool picture; // a picture or a background: a folder in its place is a broken picture
    };
    QByteArray text;
    std::vector<Link> links;

    QByteArrayView url(const Link& l) const { return QByteArrayView(text).sliced(l.url, l.urlSize); }
    QByteArrayView enclosing(const Link& l) const { return QByteArrayView(text).sliced(l.enclosing, l.enclosingSize); }
};

// Reads pages one after another on one thread: the parser and the read buffer are kept from page to page.
class PageLinksReader
{
public:
    // No links when the file cannot be read.
    PageLinks read(const QString& path);

private:
    HtmlLinkReader m_links;
    QByteArray m_bytes;
};

/*
 * Tests the link finder. htmlLinks lists each tag, attribute and address a browser would load,
 * together with the link that encloses a picture. HtmlLinkReader reads a long page twice through a
 * callback. refreshTarget takes the address out of a refresh value.
 */
#include "support/ParamName.h"
#include "support/QtPrint.h"
#include "tools/HtmlLinks.h"

#include <gtest/gtest.h>

namespace {

QStringList described(const QList<HtmlLink>& links)
{
    QStringList out;
    for (const HtmlLink& l : links) {
        // Each link reads "tag attribute url", followed by " in HREF" when it sits inside a link,
        // e.g. "img src a.jpg in item3.htm".
        QString line = l.tag + u' ' + l.attribute + u' ' + l.url;
        if (!l.enclosingHref.isEmpty())
            line += QStringLiteral(" in ") + l.enclosingHref;
        out << line;
    }
    return out;
}

struct LinksCase
{
    const char* name;
    const char* html;
    QStringList expected;
};

class HtmlLinksCases : public ::testing::TestWithParam<LinksCase>
{
};

TEST_P(HtmlLinksCases, FindsWhatABrowserLoads)
{
    EXPECT_EQ(described(htmlLinks(GetParam().html)), GetParam().expected) << GetParam().name;
}

// Tags and attributes come out in lower case whatever the page wrote. An anchor without href, an
// empty href and links inside noframes give nothing. Entities such as &amp; are decoded, blanks
// around a value are trimmed, and single quotes work like double ones.
INSTANTIATE_TEST_SUITE_P(Tools, HtmlLinksCases,
    ::testing::Values(
        // The program's own list pages: upper-case tags, unquoted values, a picture inside an unclosed link.
        LinksCase {"list page",
            "<HTML><BODY background=\"file:///s/img/BG.JPG\" text=#000000><H5 ALIGN=center><A HREF=item3.htm "
            "TARGET=body><IMG SRC=\"file:///s/img/thumbs/a.jpg\" BORDER=1></A></H5>",
            {"body background file:///s/img/BG.JPG", "a href item3.htm",
                "img src file:///s/img/thumbs/a.jpg in item3.htm"}},
        LinksCase {"frame set",
            "<html><frameset rows=\"88,*\"><FRAME name=toolbar SRC=toolbar.htm><frame name=catsbody "
            "src=\"goto.htm\"><noframes><a href=\"nowhere.htm\">x</a></noframes></frameset></html>",
            {"frame src toolbar.htm", "frame src goto.htm"}},
        LinksCase {"form, entities and blanks",
            "<form method=post action=\" $cgirun.exe?script=cart1.crx&amp;act=1 \"><input type=image src=b.gif>"
            "</form><a href=\"\">empty</a><a name=top>anchor</a>",
            {"form action $cgirun.exe?script=cart1.crx&act=1", "input src b.gif"}},
        LinksCase {"refresh line and sound",
            "<HEAD><META HTTP-EQUIV=\"Refresh\" CONTENT=\"1; url = file:///s/img/tune.wav\" > </HEAD>"
            "<body><bgsound src=ring.wav><embed src=x.mid></body>",
            {"meta content file:///s/img/tune.wav", "bgsound src ring.wav", "embed src x.mid"}},
        LinksCase {"style sheet, area, table background",
            "<link rel=stylesheet href=s.css><map><area href=m.htm></map><table background=t.jpg><tr><td "
            "background='c.jpg'>x</td></tr></table>",
            {"link href s.css", "area href m.htm", "table background t.jpg", "td background c.jpg"}},
        // A style sheet and a script are text to a browser: what looks like a tag in them is none.
        LinksCase {"style sheet and script content",
            "<HEAD><STYLE>p:before { content: \"<img src=style.gif>\" }</STYLE><script src=s.js></script>"
            "<SCRIPT>document.write('<a href=\"script.htm\">x</a>');</SCRIPT></HEAD><body><a href=after.htm>a</a>",
            {"script src s.js", "a href after.htm"}},
        LinksCase {"after the page names its encoding",
            "<html><head><meta charset=\"utf-8\"></head><body><a href=x.htm><img src=\"gr\xc3\xbcn.jpg\"></a>",
            {"a href x.htm", "img src grün.jpg in x.htm"}}),
    [](const auto& info) { return paramName(info.param.name); });

// The parser reads a page in pieces and starts over in the encoding a page names: what stands after either is
// read all the same, and one reader reads page after page.
TEST(HtmlLinks, ALongPageThatNamesItsEncodingIsReadToItsEnd)
{
    // Two thousand paragraphs of UTF-8 text put the last two links far behind the meta charset
    // near the top.
    QByteArray filler;
    for (int i = 0; i < 2000; ++i)
        filler += "<p>Gr\xc3\xbcn text " + QByteArray::number(i) + "</p>\n";
    const QByteArray page = "<html><head><meta charset=\"utf-8\"><title>t</title></head><body><a href=first.htm>a</a>"
        + filler + "<img src=\"gr\xc3\xbcn.jpg\"><a href=last.htm>z</a></body></html>";
    // Guards the premise: without a long page the test proves nothing about reading to the end.
    ASSERT_GT(page.size(), 40000);
    HtmlLinkReader reader;
    // The same reader reads the page twice, so nothing left from the first pass may change the
    // second.
    for (int round = 0; round < 2; ++round) {
        QStringList urls;
        // The url is taken as UTF-8 bytes, so grün.jpg must come back with its ü intact.
        reader.read(page, [&urls](const HtmlLinkView& link) { urls << QString::fromUtf8(link.url); });
        EXPECT_EQ(
            urls, QStringList({QStringLiteral("first.htm"), QStringLiteral("grün.jpg"), QStringLiteral("last.htm")}))
            << "round " << round;
    }
}

TEST(HtmlLinks, RefreshTargets)
{
    // The address follows "url"; blanks around "=" are allowed and quotes are dropped, while a
    // value without an "url =" part gives an empty text.
    EXPECT_EQ(refreshTarget(QStringLiteral("1; url = a.wav")), QStringLiteral("a.wav"));
    EXPECT_EQ(refreshTarget(QStringLiteral("0;URL='b.htm'")), QStringLiteral("b.htm"));
    EXPECT_EQ(refreshTarget(QStringLiteral("5")), QString());
    EXPECT_EQ(refreshTarget(QStringLiteral("5; url")), QString());
}

} // namespace

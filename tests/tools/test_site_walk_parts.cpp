/*
 * Tests the parts the site walk is built from, each on its own: the queue that reads pages ahead
 * while the walk adds more, and the folder listing with file sizes. They also test the report's
 * sort order, its dropping of doubled entries, and its output written in pieces. Pages and files
 * are written to temporary folders, and results are compared with plain expectations or, for the
 * sort, with std::stable_sort under the same ordering.
 */
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "tools/FolderListing.h"
#include "tools/PageParseQueue.h"
#include "tools/SiteCheckReportText.h"
#include "tools/SiteProblem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// Each link's address as text, in the order the page gives it. page.url turns a link into UTF-8
// bytes.
QStringList urlsOf(const PageLinks& page)
{
    QStringList out;
    for (const PageLinks::Link& l : page.links)
        out << QString::fromUtf8(page.url(l));
    return out;
}

// A chain of pages, each naming the next two, as a walk finds them: more pages than the readers may run ahead.
TEST(PageParseQueue, PagesComeBackInTheOrderFoundWhileTheWalkAddsMore)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // Each page p<i> links to p<i+1> and to the image i<i>.jpg, so the chain goes on only as fast
    // as the walk adds the next page.
    constexpr int pages = 1500;
    for (int i = 0; i < pages; ++i) {
        ASSERT_TRUE(writeBytes(folder + QStringLiteral("p%1.htm").arg(i),
            QStringLiteral("<html><body><a href=p%1.htm>next</a><img src=i%2.jpg></body></html>")
                .arg(i + 1)
                .arg(i)
                .toUtf8()));
    }
    PageParseQueue queue(folder);
    // add returns each page's place in the queue, counting from 0 in the order added, and take is
    // asked by that number.
    EXPECT_EQ(queue.add(QStringLiteral("p0.htm")), 0);
    EXPECT_EQ(queue.add(QStringLiteral("missing.htm")), 1);
    int added = 2;
    for (int taken = 0; taken < added; ++taken) {
        const QStringList urls = urlsOf(queue.take(taken));
        if (taken == 1) {
            EXPECT_EQ(urls, QStringList()) << "a page that cannot be read names nothing";
            continue;
        }
        // Place 0 is p0 and place 1 the missing page, so from place 2 on, page k is p<k-1>. For
        // example, place 2 gives p1.htm, which names p2.htm and i1.jpg.
        const int n = taken == 0 ? 0 : taken - 1;
        ASSERT_EQ(urls, QStringList({QStringLiteral("p%1.htm").arg(n + 1), QStringLiteral("i%1.jpg").arg(n)}))
            << "page " << taken;
        // The last page, p1499, names p1500, which is never written, so the chain stops there.
        // Places 0 and 1 plus p1 to p1499 make 1501, which is pages + 1.
        if (n + 1 < pages) {
            EXPECT_EQ(queue.add(urls.front()), added++);
        }
    }
    EXPECT_EQ(added, pages + 1);
}

TEST(PageParseQueue, EndsWithPagesNotTaken)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(writeBytes(folder + QStringLiteral("p%1.htm").arg(i), "<a href=x.htm>x</a>"));
    {
        PageParseQueue queue(folder);
        for (int i = 0; i < 50; ++i)
            queue.add(QStringLiteral("p%1.htm").arg(i));
        EXPECT_EQ(urlsOf(queue.take(0)), QStringList(QStringLiteral("x.htm")));
    } // a stopped walk: the readers end without the rest being taken
    SUCCEED();
}

TEST(FolderListing, NamesWithTheirSizes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("a.jpg"), "JPEG"));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("empty.gif"), ""));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("thumbs/t.jpg"), "JPEG!"));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral(".hidden"), "x"));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("Grün.htm"), "<html>"));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("a.jpg"), folder + QStringLiteral("link.jpg")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("gone.jpg"), folder + QStringLiteral("dangling.jpg")));

    // Each name comes with its size in bytes. The subfolder has -1, a link has its target's size,
    // and a link to a missing file has 0. Hidden names and non-ASCII names are listed too; names
    // are std::string, so Grün.htm is compared as its UTF-8 bytes.
    const FolderListing names = listFolder(folder);
    const FolderListing expected {{"a.jpg", 4}, {"empty.gif", 0}, {"thumbs", -1}, {".hidden", 1},
        {QStringLiteral("Grün.htm").toStdString(), 6}, {"link.jpg", 4}, {"dangling.jpg", 0}};
    EXPECT_EQ(names, expected);
    // A folder that does not exist gives an empty listing, not an error.
    EXPECT_TRUE(listFolder(folder + QStringLiteral("none/")).empty());
}

SiteProblem problem(SiteProblemKind kind, const QString& page, const QString& address, const QString& detail)
{
    SiteProblem p;
    p.kind = kind;
    p.page = page;
    p.address = address;
    p.detail = detail;
    return p;
}

// The order a reader expects (kind, then pages and addresses as numbers read), equal entries in the order found,
// doubles once.
TEST(SiteCheckReportOrder, SortsByKindPageAndAddressKeepingTheOrderFoundAmongEquals)
{
    // Missing-file sorts ahead of no-price. Digits are compared as numbers, so a9 comes before a10
    // and item2 before item10. After the stable sort the two b.jpg entries sit next to each other
    // and only one is kept. The two "item10 first" entries have "second" between them, so both
    // stay.
    SiteCheckReport report;
    report.problems = {
        problem(SiteProblemKind::NoPrice, QStringLiteral("item10.htm"), {}, QStringLiteral("first")),
        problem(SiteProblemKind::MissingFile, QStringLiteral("sub2.htm"), QStringLiteral("b.jpg"), {}),
        problem(SiteProblemKind::NoPrice, QStringLiteral("item2.htm"), {}, {}),
        problem(SiteProblemKind::MissingFile, QStringLiteral("sub2.htm"), QStringLiteral("a10.jpg"), {}),
        problem(SiteProblemKind::NoPrice, QStringLiteral("item10.htm"), {}, QStringLiteral("second")),
        problem(SiteProblemKind::MissingFile, QStringLiteral("sub2.htm"), QStringLiteral("a9.jpg"), {}),
        problem(SiteProblemKind::MissingFile, QStringLiteral("sub2.htm"), QStringLiteral("b.jpg"), {}),
        problem(SiteProblemKind::NoPrice, QStringLiteral("item10.htm"), {}, QStringLiteral("first")),
    };
    report.sort();
    QStringList lines;
    for (const SiteProblem& p : report.problems)
        lines << siteProblemKey(p.kind) + u'|' + p.page + u'|' + p.address + u'|' + p.detail;
    EXPECT_EQ(lines,
        QStringList({
            QStringLiteral("missing-file|sub2.htm|a9.jpg|"),
            QStringLiteral("missing-file|sub2.htm|a10.jpg|"),
            QStringLiteral("missing-file|sub2.htm|b.jpg|"),
            QStringLiteral("no-price|item2.htm||"),
            QStringLiteral("no-price|item10.htm||first"),
            QStringLiteral("no-price|item10.htm||second"),
            QStringLiteral("no-price|item10.htm||first"),
        }))
        << "equal entries that are not next to each other in the order found both stay";
}

// Many entries in random order against the plain stable sort of the same list.
TEST(SiteCheckReportOrder, ALargeListSortsAsAStableSortDoes)
{
    // A fixed seed makes the list the same on every run. Each detail is the entry's own index, so
    // no two entries are equal and none is dropped.
    std::mt19937 random(7);
    SiteCheckReport report;
    for (int i = 0; i < 3000; ++i) {
        report.problems.append(problem(SiteProblemKind(random() % 4), QStringLiteral("item%1.htm").arg(random() % 50),
            QStringLiteral("a%1.jpg").arg(random() % 5), QString::number(i)));
    }
    QList<SiteProblem> expected = report.problems;
    std::stable_sort(expected.begin(), expected.end(), [](const SiteProblem& a, const SiteProblem& b) {
        if (a.kind != b.kind)
            return int(a.kind) < int(b.kind);
        // The number of a name is all its digits read together, so "item17.htm" gives 17 and
        // "a3.jpg" gives 3.
        const auto number = [](const QString& s) {
            QString digits;
            for (const QChar c : s) {
                if (c.isDigit())
                    digits += c;
            }
            return digits.toInt();
        };
        if (a.page != b.page)
            return number(a.page) < number(b.page);
        return number(a.address) < number(b.address);
    });
    report.sort();
    EXPECT_EQ(report.problems, expected);
}

// The command line writes a large report in pieces as it is made; together they are the report.
TEST(SiteCheckReportOutput, ALargeReportIsWrittenInPiecesThatMakeTheWhole)
{
    SiteCheckReport report;
    report.startPage = QStringLiteral("/site/index.htm");
    for (int i = 0; i < 4000; ++i)
        report.problems.append(problem(SiteProblemKind::SaleAboveRetail, QStringLiteral("item%1.htm").arg(i), {},
            QStringLiteral("sale price 2.00, retail 1.00 \"Grün\"")));
    report.outsideLinks.append({QStringLiteral("index.htm"), QStringLiteral("https://example.org/")});
    for (int i = 0; i < 4000; ++i)
        report.pagesReached << QStringLiteral("item%1.htm").arg(i);

    // Calls a streaming writer with a sink that keeps every piece it is given, so the pieces can
    // be counted and joined.
    const auto written = [&](auto write) {
        QByteArrayList pieces;
        write(report, [&pieces](QByteArrayView piece) { pieces << piece.toByteArray(); });
        return pieces;
    };
    const QByteArrayList json = written(writeSiteCheckJson);
    // More than two pieces shows the report is written as it is made, not in one piece at the end.
    EXPECT_GT(json.size(), 2);
    EXPECT_EQ(json.join(), siteCheckJson(report));
    const QJsonObject parsed = QJsonDocument::fromJson(json.join()).object();
    EXPECT_EQ(parsed.value(QStringLiteral("problems")).toArray().size(), 4000);
    EXPECT_EQ(parsed.value(QStringLiteral("pages_reached")).toArray().size(), 4000);

    const QByteArrayList text = written(writeSiteCheckText);
    EXPECT_GT(text.size(), 2);
    const QString whole = QString::fromUtf8(text.join());
    EXPECT_EQ(whole, siteCheckText(report));
    // Quotes and a non-ASCII character in a detail come through the text writer unchanged.
    EXPECT_TRUE(whole.contains(QStringLiteral("  item3999.htm - sale price 2.00, retail 1.00 \"Grün\"\n")));
    EXPECT_TRUE(whole.endsWith(QStringLiteral("\n4000 problems found.\n")));
}

} // namespace

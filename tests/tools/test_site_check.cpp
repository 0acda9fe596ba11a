/*
 * Builds the demo catalogue's site and checks it with the site checker, first untouched and then
 * after one fault is made in the catalogue, the profile or the written pages. Each test changes
 * the rows or the files, generates the local or www site, and compares the problems with the
 * expected lines "kind|page|address|detail". These helpers read items and categories straight from
 * the catalogue database. Items are read again after a run, because generating the site sets the
 * pointer field that the tests use as the item's page number. Separate tests cover stopping a
 * check partway through and the report's text and JSON forms.
 */
#include "DemoSiteFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// One item's row as the tests need it. The pointer is the number in the item's page name,
// item<pointer>.htm, once a site has been generated.
struct DemoItem
{
    QString number, category, image;
    int pointer = 0;
};

class DemoSiteCheck : public DemoSite
{
protected:
    // Rows come in stored order, so a test's first item is the same on each call.
    QList<DemoItem> items()
    {
        QList<DemoItem> out;
        for (const Record& r : rowsInStoredOrder(*state.catalogDb, QStringLiteral("Items")))
            out.append({r.text(QStringLiteral("item number")), r.text(QStringLiteral("category")),
                r.text(QStringLiteral("image")), r.integer(QStringLiteral("pointer"))});
        return out;
    }
    // The first category row with this name, or an empty Record when none has it.
    Record category(const QString& name)
    {
        return rowsWithKey(*state.catalogDb, QStringLiteral("Categories"), QStringLiteral("category name"), name)
            .value(0);
    }
    qint64 itemRowid(const QString& number)
    {
        return rowsWithKey(*state.catalogDb, QStringLiteral("Items"), QStringLiteral("item number"), number)
            .value(0)
            .rowid;
    }
    // Only the fields in values are written; the rest of the row stays as it was.
    void setItem(const QString& number, const QVariantMap& values)
    {
        saveRow(*state.catalogDb, QStringLiteral("Items"), itemRowid(number), values);
    }
    // The local site's address of a file below the image folder, as the pages write it.
    QString imageAddress(const QString& name) { return QStringLiteral("file://") + imageDir() + name; }
};

TEST_F(DemoSiteCheck, TheDemoSiteChecksClean)
{
    // The untouched demo site must report no problem at all, on both targets.
    generate(SiteTarget::Local);
    const SiteCheckReport local = check(SiteTarget::Local);
    EXPECT_EQ(problemLines(local), QStringList()) << siteCheckText(local).toStdString();
    EXPECT_TRUE(local.pagesReached.contains(QStringLiteral("index.htm")));
    EXPECT_TRUE(local.pagesReached.contains(QStringLiteral("coinfo.htm")));
    EXPECT_TRUE(local.pagesReached.contains(QStringLiteral("item0.htm")));
    // The credit line and the mall are other hosts: listed, not problems.
    EXPECT_FALSE(local.outsideLinks.isEmpty());
    // One scripted answer is still queued after the local run.
    EXPECT_EQ(ui.answers.size(), 1);

    setHostPaths();
    generate(SiteTarget::Www);
    const SiteCheckReport www = check(SiteTarget::Www);
    EXPECT_EQ(problemLines(www), QStringList()) << siteCheckText(www).toStdString();
    // The www pages differ only in their addresses, so the walk must reach the same set of pages
    // as on the local site.
    EXPECT_EQ(www.pagesReached, local.pagesReached);
}

TEST_F(DemoSiteCheck, AWwwRunWithoutHostPathsIsReported)
{
    // Two host settings are empty and the script path is relative. That gives the two "empty"
    // details and the one "not an http(s) address", each of kind WwwPath and nothing else.
    setProfile({{QStringLiteral("cgirun path"), QString()}, {QStringLiteral("script path"), QStringLiteral("/carts/")},
        {QStringLiteral("image path"), QString()}});
    generate(SiteTarget::Www);
    QStringList details;
    for (const SiteProblem& p : check(SiteTarget::Www).problems) {
        EXPECT_EQ(p.kind, SiteProblemKind::WwwPath) << siteProblemLine(p).toStdString();
        details << p.detail;
    }
    EXPECT_EQ(details,
        QStringList({QStringLiteral("Cart Path: empty"), QStringLiteral("Image URL: empty"),
            QStringLiteral("Scripts Path: not an http(s) address")}));
}

TEST_F(DemoSiteCheck, AMissingThumbnailIsLaidAtItsItem)
{
    generate(SiteTarget::Local);
    const DemoItem item = items().first();
    ASSERT_FALSE(item.image.isEmpty());
    ASSERT_TRUE(QFile::remove(imageDir() + QStringLiteral("thumbs/") + item.image));
    const int list = category(item.category).integer(QStringLiteral("pointer"));
    EXPECT_EQ(problemLines(check(SiteTarget::Local)),
        QStringList(QStringLiteral("missing-file|subi%1.htm|%2|item %3")
                        .arg(list)
                        .arg(imageAddress(QStringLiteral("thumbs/") + item.image), item.number)));

    // Empty is as bad as missing.
    ASSERT_TRUE(writeBytes(imageDir() + QStringLiteral("thumbs/") + item.image, QByteArray()));
    const SiteCheckReport report = check(SiteTarget::Local);
    ASSERT_EQ(report.problems.size(), 1);
    EXPECT_EQ(report.problems[0].kind, SiteProblemKind::EmptyFile);
}

// A page that is in the folder but that no link reaches is reported with only its name.
TEST_F(DemoSiteCheck, APageNoLinkReaches)
{
    generate(SiteTarget::Local);
    ASSERT_TRUE(writeBytes(htmlDir(SiteTarget::Local) + QStringLiteral("old-offer.htm"), "<html>gone</html>"));
    // Empty address and detail fields still keep their separators.
    EXPECT_EQ(problemLines(check(SiteTarget::Local)), QStringList(QStringLiteral("unreachable-page|old-offer.htm||")));
}

// A frame's SRC counts as a link, so an added frame naming a page that is not there is reported at
// the entry page, with "home" as the detail.
TEST_F(DemoSiteCheck, AFrameNamingAMissingPage)
{
    generate(SiteTarget::Local);
    const QString entry = htmlDir(SiteTarget::Local) + QStringLiteral("index.htm");
    QByteArray page = readBytes(entry);
    ASSERT_TRUE(page.contains("</frameset>"));
    page.replace("</frameset>", "<FRAME NAME=news SRC=news.htm></frameset>");
    ASSERT_TRUE(writeBytes(entry, page));
    EXPECT_EQ(
        problemLines(check(SiteTarget::Local)), QStringList(QStringLiteral("missing-file|index.htm|news.htm|home")));
}

// Items 1 to 4 each get one fault: no sale price, a zero price, a sale price above retail, and no
// image. At least five items are needed.
TEST_F(DemoSiteCheck, PricesAndPictures)
{
    QList<DemoItem> all = items();
    ASSERT_GE(all.size(), 5);
    setItem(all[1].number, {{QStringLiteral("sale price"), QVariant()}});
    setItem(all[2].number, {{QStringLiteral("sale price"), 0}});
    setItem(all[3].number, {{QStringLiteral("sale price"), 50}, {QStringLiteral("retail"), 40}});
    setItem(all[4].number, {{QStringLiteral("image"), QString()}});
    generate(SiteTarget::Local);
    // Read again after generating, since the run can give items new pointers and so new page
    // names.
    all = items(); // with the run's page numbers
    const auto page = [](const DemoItem& i) { return QStringLiteral("item%1.htm").arg(i.pointer); };
    const int list = category(all[4].category).integer(QStringLiteral("pointer"));
    // An empty image name makes the item page point at the image folder itself and the list page
    // at the thumbs folder, which gives two missing files. Lines come in the report's sorted
    // order, so the missing files lead.
    const QStringList expected = {
        QStringLiteral("missing-file|%1|%2|item %3").arg(page(all[4]), imageAddress({}), all[4].number),
        QStringLiteral("missing-file|subi%1.htm|%2|item %3")
            .arg(list)
            .arg(imageAddress(QStringLiteral("thumbs/")), all[4].number),
        QStringLiteral("no-price|%1||item %2").arg(page(all[1]), all[1].number),
        QStringLiteral("price-not-positive|%1||item %2").arg(page(all[2]), all[2].number),
        QStringLiteral("sale-above-retail|%1||item %2").arg(page(all[3]), all[3].number),
        QStringLiteral("no-picture|%1||item %2").arg(page(all[4]), all[4].number),
    };
    QStringList found = problemLines(check(SiteTarget::Local));
    EXPECT_EQ(found, expected);
}

// The expected lines are compared as a set, since only which problems are found is tested here,
// not their order.
TEST_F(DemoSiteCheck, AnOrphanedCategoryAndItsItems)
{
    // The first item's category loses its parent, as when the parent was deleted; the old parent may be left empty.
    const QString orphan = items().first().category;
    const QString oldParent = category(orphan).text(QStringLiteral("parent category"));
    // The new parent is a name no category row has, so the category and its items fall outside the
    // tree.
    saveRow(*state.catalogDb, QStringLiteral("Categories"), category(orphan).rowid,
        {{QStringLiteral("parent category"), QStringLiteral("Old Shelf")}});
    generate(SiteTarget::Local);

    // Outside the tree, outside the site: the rows are reported, but no page of theirs is written.
    QSet<QString> expected = {QStringLiteral("category-outside-tree|||category ") + orphan};
    // The old parent is expected as empty only when no category still names it as parent after the
    // move.
    if (rowsWithKey(*state.catalogDb, QStringLiteral("Categories"), QStringLiteral("parent category"), oldParent)
            .isEmpty())
        expected << QStringLiteral("empty-category|||category ") + oldParent;
    for (const DemoItem& i : items()) {
        if (i.category != orphan)
            continue;
        expected << QStringLiteral("item-outside-tree|||item %1").arg(i.number);
    }
    const QStringList found = problemLines(check(SiteTarget::Local));
    EXPECT_EQ(QSet<QString>(found.cbegin(), found.cend()), expected) << found.join(u'\n').toStdString();
}

TEST_F(DemoSiteCheck, AnEmptyCategory)
{
    // A new top-level category with no items and no child categories.
    addRow(*state.catalogDb, QStringLiteral("Categories"),
        {{QStringLiteral("category name"), QStringLiteral("Seasonal")},
            {QStringLiteral("parent category"), QStringLiteral("NONE")}});
    generate(SiteTarget::Local);
    EXPECT_EQ(
        problemLines(check(SiteTarget::Local)), QStringList(QStringLiteral("empty-category|||category Seasonal")));
}

TEST_F(DemoSiteCheck, AFileLinkInTheWwwSite)
{
    setHostPaths();
    const QString marquee = profile().text(QStringLiteral("marquee"));
    // The link is added to the marquee, so it lands on the home page's body, homebody.htm. A file:
    // address there cannot work once the site is on a host.
    setProfile({{QStringLiteral("marquee"),
        QString(marquee + QStringLiteral("\n<a href=\"file:///home/owner/price-list.pdf\">Our price list</a>"))}});
    generate(SiteTarget::Www);
    EXPECT_EQ(problemLines(check(SiteTarget::Www)),
        QStringList(QStringLiteral("file-link-in-www|homebody.htm|file:///home/owner/price-list.pdf|home")));
}

// A stop request in mid-walk ends the check: the report says it stopped and holds nothing of what was found so
// far, since a part of the site would pass for the whole.
TEST_F(DemoSiteCheck, AStopRequestEndsTheWalkWithNothingReported)
{
    generate(SiteTarget::Local);
    ASSERT_TRUE(writeBytes(htmlDir(SiteTarget::Local) + QStringLiteral("old-offer.htm"), "<html>gone</html>"));
    int asked = 0;
    // The stop callback is asked during the walk and answers yes on its second call. The walk must
    // ask again after the first no and end on the yes.
    const std::optional<SiteCheckReport> report = checkSite(state, ui, SiteTarget::Local, [&] {
        ++asked;
        return asked == 2;
    });
    // A stopped check still returns a report, marked as stopped; it is never clean, even though it
    // lists no problems.
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(asked, 2) << "the walk ended before a second look at the request";
    EXPECT_TRUE(report->stopped);
    EXPECT_FALSE(report->clean());
    EXPECT_EQ(problemLines(*report), QStringList());
    EXPECT_TRUE(report->pagesReached.isEmpty());
    EXPECT_TRUE(report->outsideLinks.isEmpty());
    EXPECT_TRUE(siteCheckText(*report).contains(QStringLiteral("stopped"))) << siteCheckText(*report).toStdString();

    // Without the request the same site reports its problem.
    EXPECT_EQ(problemLines(check(SiteTarget::Local)), QStringList(QStringLiteral("unreachable-page|old-offer.htm||")));
}

TEST_F(DemoSiteCheck, TheReportsTextAndJson)
{
    generate(SiteTarget::Local);
    ASSERT_TRUE(writeBytes(htmlDir(SiteTarget::Local) + QStringLiteral("old-offer.htm"), "<html>gone</html>"));
    const SiteCheckReport report = check(SiteTarget::Local);
    const QString text = siteCheckText(report);
    // The text groups problems under a heading with their count and writes each as two spaces, the
    // page, " - " and the detail.
    EXPECT_TRUE(text.contains(QStringLiteral("\nPages no link reaches (1)\n  old-offer.htm - no link leads to it\n")))
        << text.toStdString();
    // One problem gives the singular "problem" in the closing count.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n1 problem found.\n"))) << text.toStdString();

    const QJsonObject json = QJsonDocument::fromJson(siteCheckJson(report)).object();
    EXPECT_EQ(json.value(QStringLiteral("target")).toString(), QStringLiteral("local"));
    EXPECT_FALSE(json.value(QStringLiteral("clean")).toBool());
    // "counts" holds the number of problems of each kind, keyed by the kind's key.
    EXPECT_EQ(json.value(QStringLiteral("counts")).toObject().value(QStringLiteral("unreachable-page")).toInt(), 1);
    const QJsonObject problem = json.value(QStringLiteral("problems")).toArray().at(0).toObject();
    EXPECT_EQ(problem.value(QStringLiteral("kind")).toString(), QStringLiteral("unreachable-page"));
    EXPECT_EQ(problem.value(QStringLiteral("page")).toString(), QStringLiteral("old-offer.htm"));
    EXPECT_TRUE(json.value(QStringLiteral("pages_reached")).toArray().contains(QStringLiteral("index.htm")));
}

} // namespace

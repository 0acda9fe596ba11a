/*
 * Tests how uploads are ordered so that visitors never follow a link to a file not yet sent.
 * pageLinks pulls the addresses out of a page's href, src and background attributes. sendWaves
 * splits the files into waves of indices, where each file goes after what it shows and links to,
 * and the start page goes alone in the last wave. Links back to pages a visitor came from do not
 * hold a file back.
 */
#include "support/QtPrint.h"
#include "transmit/SendOrder.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

TEST(PageLinks, ReadsTheAddressesOfHrefSrcAndBackgroundHoweverWritten)
{
    // Attribute names can be in any case, and values can be quoted with either mark, unquoted, or
    // written with spaces around "=". The empty href, the name attribute and the text "hrefs="
    // give nothing, and "#top" is kept.
    const QByteArray html = "<A HREF=http://www.example.com/shop/sub0.htm>x</A><frame src=\"toolbar.htm\">"
                            "<img SRC='images/a b.jpg'><body background = \"back.gif\"><a href=\"\">"
                            "<a name=\"top\">hrefs=no.htm <a href=\"#top\">";
    EXPECT_EQ(pageLinks(html),
        (QStringList {QStringLiteral("http://www.example.com/shop/sub0.htm"), QStringLiteral("toolbar.htm"),
            QStringLiteral("images/a b.jpg"), QStringLiteral("back.gif"), QStringLiteral("#top")}));
}

// Each file's wave, by name, from a small site: the remote names and what each page links to.
QHash<QString, int> wavesOf(const QList<OrderedFile>& files, const QString& start)
{
    QHash<QString, int> out;
    const QList<QList<int>> waves = sendWaves(files, start);
    for (int w = 0; w < int(waves.size()); ++w) {
        for (const int i : waves[w])
            out.insert(files[i].remote, w);
    }
    return out;
}

// Links that begin with this prefix are read as the site's own files, named by the rest of the
// address.
const QString site = QStringLiteral("http://www.example.com/shop/");

TEST(SendWaves, APageGoesAfterWhatItShowsAndLinksToAndTheStartPageLast)
{
    // index.htm and toolbar.htm link to each other, and item0.htm links back up through sub0.htm.
    // Those back links still let every file be given a wave.
    const QList<OrderedFile> files {
        {QStringLiteral("index.htm"), {site + QStringLiteral("toolbar.htm"), site + QStringLiteral("goto.htm")}},
        {QStringLiteral("home.htm"), {site + QStringLiteral("sub0.htm"), QStringLiteral("logo.jpg")}},
        {QStringLiteral("goto.htm"), {site + QStringLiteral("home.htm")}},
        {QStringLiteral("toolbar.htm"), {site + QStringLiteral("index.htm"), QStringLiteral("mailto:a@b.c")}},
        {QStringLiteral("sub0.htm"), {site + QStringLiteral("subi0.htm"), site + QStringLiteral("subp0.htm")}},
        {QStringLiteral("subi0.htm"),
            {site + QStringLiteral("item0.htm"), site + QStringLiteral("images/thumbs/a.jpg")}},
        {QStringLiteral("subp0.htm"), {}},
        // Back to its category and to the site's top: the links a visitor came by, not waited for.
        {QStringLiteral("item0.htm"),
            {site + QStringLiteral("images/a.jpg?v=2"), site + QStringLiteral("sub0.htm"),
                site + QStringLiteral("goto.htm#top")}},
        {QStringLiteral("images/a.jpg"), {}},
        {QStringLiteral("images/thumbs/a.jpg"), {}},
        {QStringLiteral("logo.jpg"), {}},
        {QStringLiteral("shipping.dat"), {}},
    };
    const QHash<QString, int> wave = wavesOf(files, QStringLiteral("index.htm"));
    // Every file, linked or not, gets exactly one wave.
    ASSERT_EQ(wave.size(), files.size());
    const auto before = [&](const char* first, const char* then) {
        EXPECT_LT(wave.value(QLatin1String(first)), wave.value(QLatin1String(then))) << first << " before " << then;
    };
    // The query on "images/a.jpg?v=2" is dropped, so item0.htm still waits for images/a.jpg.
    before("images/a.jpg", "item0.htm");
    before("images/thumbs/a.jpg", "subi0.htm");
    before("item0.htm", "subi0.htm");
    before("subi0.htm", "sub0.htm");
    before("subp0.htm", "sub0.htm");
    before("sub0.htm", "home.htm");
    before("logo.jpg", "home.htm");
    before("home.htm", "goto.htm");
    // shipping.dat neither links to anything nor is linked to, so it goes in wave 0.
    EXPECT_EQ(wave.value(QStringLiteral("shipping.dat")), 0);
    const int last = int(sendWaves(files, QStringLiteral("index.htm")).size()) - 1;
    EXPECT_EQ(wave.value(QStringLiteral("index.htm")), last);
    for (const OrderedFile& f : files) {
        if (f.remote != QLatin1String("index.htm")) {
            EXPECT_LT(wave.value(f.remote), last) << "the start page goes alone: " << f.remote.toStdString();
        }
    }
}

TEST(SendWaves, NamesAreMatchedWithoutRegardToCaseAndRelativeToThePagesFolder)
{
    // "../Logo.JPG" from docs/ resolves to logo.jpg despite its case. "pic.gif" from docs/ means
    // docs/pic.gif, not the top-level pic.gif, and no start page is given.
    const QList<OrderedFile> files {
        {QStringLiteral("docs/page.htm"), {QStringLiteral("../Logo.JPG"), QStringLiteral("pic.gif")}},
        {QStringLiteral("logo.jpg"), {}}, {QStringLiteral("docs/pic.gif"), {}},
        {QStringLiteral("pic.gif"), {}}, // the same name elsewhere is not the one meant
    };
    const QHash<QString, int> wave = wavesOf(files, {});
    EXPECT_EQ(wave.value(QStringLiteral("docs/page.htm")), 1);
    EXPECT_EQ(wave.value(QStringLiteral("logo.jpg")), 0);
    EXPECT_EQ(wave.value(QStringLiteral("docs/pic.gif")), 0);
    EXPECT_EQ(wave.value(QStringLiteral("pic.gif")), 0);
}

TEST(SendWaves, NothingToSendGivesNoWavesAndUnlinkedFilesOneWaveInTheirOrder)
{
    // An empty file list gives no waves. Files without links share wave 0 in their list order,
    // with no start page among them.
    EXPECT_TRUE(sendWaves({}, QStringLiteral("index.htm")).isEmpty());
    const QList<OrderedFile> files {{QStringLiteral("b.htm"), {}}, {QStringLiteral("a.htm"), {}}};
    EXPECT_EQ(sendWaves(files, QStringLiteral("index.htm")), (QList<QList<int>> {{0, 1}}));
}

} // namespace

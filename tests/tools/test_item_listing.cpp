/*
 * Tests the item listing by category. loadItemListing groups stored items under their category's
 * path in tree order, itemListingHtml renders the listing as HTML, and writeItemListingPdf writes
 * it to a PDF file. itemListingByCategory and reportsMenuOpened check for a usable catalogue
 * before any of that. The tests build catalogues through CatalogueFixture and check the messages
 * and page switches that ScriptedInteraction logs.
 */
#include "session/AppState.h"
#include "settings/SettingsFixture.h"
#include "store/Database.h"
#include "store/Tables.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "tools/ItemListing.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Messages as ScriptedInteraction logs them, with the kind first.
const QString noCatalog = QStringLiteral("info: You must Select or Create a CATALOG!");
const QString invalidPaths = QStringLiteral("info: The paths for this project are invalid, Please correct!");

void addCategory(Database& db, const QString& name, const QString& parent)
{
    addRow(db, QStringLiteral("Categories"),
        {{QStringLiteral("category name"), name}, {QStringLiteral("parent category"), parent}});
}

// Every item gets the sale price 12.5, which the HTML test looks for as 12.50.
void addItem(
    Database& db, const QString& number, const QString& category, const QString& name = QStringLiteral("thing"))
{
    addRow(db, QStringLiteral("Items"),
        {{QStringLiteral("item number"), number}, {QStringLiteral("category"), category},
            {QStringLiteral("item name"), name}, {QStringLiteral("sale price"), 12.5}});
}

// "category: item numbers" per group, with the group's path.
QStringList groupsOf(const ItemListing& listing)
{
    // Each group appears as its path joined by " > ", then its item numbers in listing order. A
    // group with no category starts with ": ".
    QStringList out;
    for (const ItemListingGroup& group : listing.groups) {
        QStringList numbers;
        for (const Item& item : group.items)
            numbers << item.number;
        out << group.path.join(QStringLiteral(" > ")) + QStringLiteral(": ") + numbers.join(QLatin1Char(' '));
    }
    return out;
}

TEST(ItemListing, GroupsItemsByCategoryInTreeOrder)
{
    CatalogueFixture f;
    Database& db = f.db();
    // Stored out of order on purpose: the tree and item-number orders must come from the listing.
    addCategory(db, QStringLiteral("Shirts"), QStringLiteral("Clothing"));
    // Parents match names regardless of case: Shirts names Clothing and Hats names CLOTHING, and
    // both find clothing.
    addCategory(db, QStringLiteral("clothing"), QStringLiteral("NONE"));
    addCategory(db, QStringLiteral("Books"), QStringLiteral("NONE"));
    addCategory(db, QStringLiteral("Hats"), QStringLiteral("CLOTHING"));
    // Empty has no items and gets no group.
    addCategory(db, QStringLiteral("Empty"), QStringLiteral("NONE"));
    // Stray's parent is not stored, so Stray is listed at the top level.
    addCategory(db, QStringLiteral("Stray"), QStringLiteral("Lost Parent"));
    // Loop A and Loop B name each other, and Self names itself, so none of them reaches a
    // top-level parent.
    addCategory(db, QStringLiteral("Loop A"), QStringLiteral("Loop B"));
    addCategory(db, QStringLiteral("Loop B"), QStringLiteral("Loop A"));
    addCategory(db, QStringLiteral("Self"), QStringLiteral("Self"));
    addItem(db, QStringLiteral("S-2"), QStringLiteral("Shirts"));
    addItem(db, QStringLiteral("s-1"), QStringLiteral("SHIRTS"));
    addItem(db, QStringLiteral("H-1"), QStringLiteral("Hats"));
    addItem(db, QStringLiteral("C-1"), QStringLiteral("Clothing"));
    addItem(db, QStringLiteral("B-1"), QStringLiteral("Books"));
    addItem(db, QStringLiteral("X-1"), QStringLiteral("Stray"));
    addItem(db, QStringLiteral("L-1"), QStringLiteral("Loop B"));
    addItem(db, QStringLiteral("L-2"), QStringLiteral("Loop A"));
    // Items find their category regardless of case, as s-1 with SHIRTS and Z-1 with self show.
    addItem(db, QStringLiteral("Z-1"), QStringLiteral("self"));
    // Ghost and Attic are not stored categories. The two spellings of ghost fall into one group.
    addItem(db, QStringLiteral("G-2"), QStringLiteral("ghost"));
    addItem(db, QStringLiteral("G-1"), QStringLiteral("Ghost"));
    addItem(db, QStringLiteral("A-1"), QStringLiteral("Attic"));
    addItem(db, QStringLiteral("N-1"), QString());

    const ItemListing listing = loadItemListing(db, f.state.catalogFileName);
    // Top-level categories come first, by name, each followed by its subtree; Self and Stray sort
    // among them. Then come the loop categories by name, each shown under the other, then items
    // with no category, then unknown categories by name. Within a group, items sort by number
    // regardless of case, so s-1 comes before S-2.
    EXPECT_EQ(groupsOf(listing),
        (QStringList {
            QStringLiteral("Books: B-1"),
            QStringLiteral("clothing: C-1"),
            QStringLiteral("clothing > Hats: H-1"),
            QStringLiteral("clothing > Shirts: s-1 S-2"),
            QStringLiteral("Self: Z-1"),
            QStringLiteral("Stray: X-1"),
            QStringLiteral("Loop B > Loop A: L-2"),
            QStringLiteral("Loop A > Loop B: L-1"),
            QStringLiteral(": N-1"),
            QStringLiteral("Attic: A-1"),
            QStringLiteral("Ghost: G-1 G-2"),
        }));
    // All 13 items count, including those outside stored categories.
    EXPECT_EQ(listing.itemCount(), 13);
    EXPECT_EQ(listing.catalogFile, QStringLiteral("ct_test.mdb"));
}

TEST(ItemListing, TextIsShownAsTyped)
{
    CatalogueFixture f;
    Database& db = f.db();
    // A name holding markup and an ampersand must come out as the same characters, so the HTML
    // must escape them.
    addCategory(db, QStringLiteral("Tags & <b>Bold</b>"), QStringLiteral("NONE"));
    addItem(db, QStringLiteral("T-1"), QStringLiteral("Tags & <b>Bold</b>"), QStringLiteral("<i>x</i> & y"));
    QTextDocument document;
    // The date is passed in, so the output does not depend on today.
    document.setHtml(itemListingHtml(loadItemListing(db, f.state.catalogFileName), QDate(2024, 5, 6)));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Tags & <b>Bold</b>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<i>x</i> & y"))) << text.toStdString();
    // 12.5 is shown with two decimals.
    EXPECT_TRUE(text.contains(QStringLiteral("12.50")));
    EXPECT_TRUE(text.contains(QStringLiteral("2024-05-06")));
    // Singular words for a count of one.
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 1 item in 1 category")));
}

// The demo catalogue as a PDF file, read back as text.
TEST(ItemListing, DemoCatalogueAsPdfListsEveryItemUnderItsCategory)
{
    // pdftotext turns the PDF back into text for the checks below.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed; scripts/test installs it";
    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    Database& db = f.db();
    const ItemListing listing = loadItemListing(db, f.state.catalogFileName);
    const QString pdf = f.home.file(QStringLiteral("itemlist.pdf"));
    QString error;
    ASSERT_TRUE(writeItemListingPdf(listing, pdf, &error)) << error.toStdString();
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));

    QProcess run;
    // -layout keeps each table row on one line, and "-" sends the text to standard output.
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The PDF may set "fi" and "ff" as ligatures; compatibility normalisation spells them out again.
    const QString text = QString::fromUtf8(run.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);

    EXPECT_TRUE(text.contains(QStringLiteral("Item Listing by Category")));
    EXPECT_TRUE(text.contains(QStringLiteral("Juniper Lane Home Goods")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 27 items in 8 categories")));
    EXPECT_TRUE(text.contains(QStringLiteral("Home Fragrance > Candles > Pillar Candles")));

    // Every item of the file appears after its own category's heading and before the next heading.
    QList<qsizetype> headings;
    // Finds where each group's heading first appears; these positions must rise in group order.
    for (const ItemListingGroup& group : listing.groups) {
        const qsizetype at = text.indexOf(group.path.join(QStringLiteral(" > ")));
        ASSERT_GE(at, 0) << group.category.toStdString();
        headings << at;
    }
    ASSERT_TRUE(std::is_sorted(headings.begin(), headings.end()));
    // text.size() closes the last group's range, so headings[group + 1] exists for every group.
    headings << text.size();
    int items = 0;
    for (const Record& r : rowsInStoredOrder(db, QStringLiteral("Items"))) {
        const QString number = r.text(QStringLiteral("item number"));
        const qsizetype at = text.indexOf(number);
        ASSERT_GE(at, 0) << number.toStdString();
        // Walks forward to the last heading that starts before the item's number.
        int group = 0;
        while (headings[group + 1] < at)
            ++group;
        // That heading must belong to the item's own category.
        EXPECT_EQ(listing.groups[group].category, r.text(QStringLiteral("category"))) << number.toStdString();
        // Long names wrap inside their cell, so only the first word is sure to stand on the item's line.
        const QString firstWord = r.text(QStringLiteral("item name")).section(QLatin1Char(' '), 0, 0);
        // The name's first word is searched from the number onward and must fall before the next
        // heading.
        const qsizetype name = text.indexOf(firstWord, at);
        EXPECT_TRUE(name > at && name < headings[group + 1]) << number.toStdString();
        ++items;
    }
    EXPECT_EQ(items, 27);
}

TEST(ItemListing, PdfThatCannotBeWrittenSaysWhy)
{
    const TestHome home(TestHome::Empty);
    QString error;
    // An empty listing is enough here; the folder does not exist, so writing fails.
    EXPECT_FALSE(writeItemListingPdf({}, home.file(QStringLiteral("no/such/folder/list.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ItemListing, GuardComesFirst)
{
    AppState state;
    ScriptedInteraction ui;
    // Page switches are logged as "page: N" alongside the messages.
    ui.recordPageSwitches(state);

    // The pointer is made busy before the call.
    ui.busy(true);
    EXPECT_FALSE(itemListingByCategory(state, ui));
    // With no catalogue chosen, the user is told first and page 0 is shown after.
    EXPECT_EQ(ui.log, (QStringList {noCatalog, QStringLiteral("page: 0")}));
    EXPECT_EQ(ui.busyDepth, 0); // the pointer is back to normal

    CatalogueFixture f(QStringLiteral("ct_demo.mdb"));
    // A chosen catalogue whose paths are not ready.
    f.state.catalogReady = false;
    EXPECT_FALSE(itemListingByCategory(f.state, f.ui));
    // Here page 6 comes before the message, the reverse of the order with no catalogue.
    EXPECT_EQ(f.ui.log, (QStringList {QStringLiteral("page: 6"), invalidPaths}));

    f.state.catalogReady = true;
    f.ui.log.clear();
    // With a ready catalogue the listing loads with no message, and the pointer ends back at
    // normal.
    const std::optional<ItemListing> listing = itemListingByCategory(f.state, f.ui);
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->itemCount(), 27);
    EXPECT_TRUE(f.ui.log.isEmpty());
    EXPECT_EQ(f.ui.busyDepth, 0);
}

TEST(ItemListing, ReportsMenuWithoutCatalogueTellsTheUser)
{
    AppState state;
    ScriptedInteraction ui;
    reportsMenuOpened(state, ui);
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: You must select a Catalog First!")});
    ui.log.clear();
    // Setting the catalogue name alone is enough to stop the message.
    state.catalogFileName = QStringLiteral("ct_demo.mdb");
    reportsMenuOpened(state, ui);
    EXPECT_TRUE(ui.log.isEmpty());
}

} // namespace

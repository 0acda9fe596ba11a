/*
 * Tests how CatalogSnapshot works out which item page each Items row owns. Each case builds a
 * catalogue copy with one category C and one item per pointer, and writes only the pictures marked
 * present. It then reads a snapshot and compares the page found for each item. Every item that
 * owns a page must also be the subject named for that item page.
 */
#include "store/Database.h"
#include "store/Tables.h"
#include "support/ParamName.h"
#include "support/QtPrint.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "tools/CatalogSnapshot.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Which item owns which page, told from the `pointer` fields the last run left: one row per case, the items'
// pointers and whether their pictures are there, and the page each item is found to own (-1 none).
struct OwnerCase
{
    const char* name;
    std::vector<int> pointers;
    std::vector<bool> pictures;
    std::vector<int> pages;
};

class PageOwners : public ::testing::TestWithParam<OwnerCase>
{
};

TEST_P(PageOwners, FollowTheRunsNumbering)
{
    const OwnerCase& c = GetParam();
    // Each case gets its own home, so the catalogue copies of different cases never meet.
    TestHome home;
    const QString file = home.file(QStringLiteral("ct_t.mdb"));
    ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("template.mdb")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    auto db = Database::open(file);
    const QString images = home.file(QStringLiteral("img/"));
    addRow(*db, QStringLiteral("Categories"),
        {{QStringLiteral("category name"), QStringLiteral("C")},
            {QStringLiteral("parent category"), QStringLiteral("NONE")}});
    for (std::size_t i = 0; i < c.pointers.size(); ++i) {
        const QString picture = QStringLiteral("p%1.jpg").arg(i);
        // An absent picture is still named in the row's image field; only the file is left out.
        if (c.pictures[i]) {
            ASSERT_TRUE(writeBytes(images + picture, "JPEG"));
        }
        // Every item goes into C except the first item of "outside first", which names the
        // category "Gone", which no row defines.
        addRow(*db, QStringLiteral("Items"),
            {{QStringLiteral("item number"), QStringLiteral("N%1").arg(i)}, {QStringLiteral("image"), picture},
                {QStringLiteral("pointer"), c.pointers[i]},
                // The first item of "outside first" lost its category: the run gives it no page.
                {QStringLiteral("category"),
                    i == 0 && QLatin1String(c.name) == QLatin1String("outside first") ? QStringLiteral("Gone")
                                                                                      : QStringLiteral("C")}});
    }
    const CatalogSnapshot s = CatalogSnapshot::read(*db, images);
    std::vector<int> pages;
    for (const CheckedItem& item : s.items)
        pages.push_back(item.hasPage ? (item.pointer == 0 ? 0 : item.pointer) : -1);
    EXPECT_EQ(pages, c.pages) << c.name;
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
        if (c.pages[i] < 0)
            continue;
        // The subject of page itemN.htm must be the item that owns page N; in "one deleted since",
        // item3.htm must lead back to item N2.
        EXPECT_EQ(s.subjectOfPage(QStringLiteral("item%1.htm").arg(c.pages[i]), QStringLiteral("index.htm")),
            (SiteSubject {SiteSubject::Item, QStringLiteral("N%1").arg(i)}));
    }
}

// When two items share pointer 0, the one the run left out gets no page: the item outside any
// category, or the one without its picture. With distinct pointers a missing picture changes
// nothing, and gaps such as 0, 1, 3 stay. A later item that repeats a pointer already held gets no
// page. paramName turns each case name into a valid test name.
INSTANTIATE_TEST_SUITE_P(Tools, PageOwners,
    ::testing::Values(OwnerCase {"every item", {0, 1, 2}, {true, false, true}, {0, 1, 2}},
        OwnerCase {"outside first", {0, 0, 1}, {true, true, true}, {-1, 0, 1}},
        OwnerCase {"the first left out", {0, 0, 1}, {false, true, true}, {-1, 0, 1}},
        OwnerCase {"none left out, none with a picture", {0, 1}, {false, false}, {0, 1}},
        OwnerCase {"one deleted since", {0, 1, 3}, {true, true, true}, {0, 1, 3}},
        OwnerCase {"one added since", {0, 1, 0}, {true, true, true}, {0, 1, -1}}),
    [](const auto& info) { return paramName(info.param.name); });

} // namespace

/*
 * Tests item import from CSV text. It covers the catalogue's own columns, ColumnSet::Shopify and
 * ColumnSet::WooCommerce product files, semicolon files with decimal commas, refused rows, dry
 * runs, replacing stored items, and files that cannot be read at all. Each test adds the
 * categories it needs through the ImportTest fixture, runs import with chosen ImportOptions, and
 * checks the returned ImportReport and the stored Items rows. As the refusal tests show, one
 * refused row stops the whole import and leaves the catalogue as it was.
 */
#include "ImportFixture.h"

#include "support/QtPrint.h"
#include "support/QtStream.h"

namespace {

// Joins each refused row as "row: reason", one per line. Row 1 is the header, so the first data
// row is 2.
QString reasons(const ImportReport& report)
{
    QStringList out;
    for (const RefusedRow& r : report.refused)
        out << QString::number(r.fileRow) + QStringLiteral(": ") + r.reason;
    return out.join(u'\n');
}

TEST_F(ImportTest, OwnColumnsWithBomLineBreaksAndMarkup)
{
    addCategory(QStringLiteral("Vases"));
    // Starts with a UTF-8 byte order mark and a header in mixed case. V-1's quoted description
    // holds a CRLF and doubled quotes.
    const ImportReport report = import("\xEF\xBB\xBF"
                                       "Item Number,category,item name,item description,cost,markup,sale price,"
                                       "retail,weight,ship class,image,UDF1,colour\r\n"
                                       "V-1,Vases,Blue vase,\"A tall vase.\r\nHand thrown, \"\"signed\"\".\",10,0.5,,"
                                       "25,1.2,2,blue.jpg,glaze,blue\r\n"
                                       "V-2,vases,Red vase,Short,4,,9.5,,,,,,red\r\n");
    ASSERT_TRUE(report.ok()) << report.text();
    EXPECT_TRUE(report.imported);
    // Detected from the header names, which match regardless of case.
    EXPECT_EQ(report.columnSet, ColumnSet::Vendra);
    // Unknown columns are listed as ignored, not refused.
    EXPECT_EQ(report.ignoredColumns, QStringList {QStringLiteral("colour")});
    // Rows are counted as records, not lines: V-1 spans two lines, yet V-2 is row 3.
    EXPECT_EQ(report.addedRows, (QList<int> {2, 3}));
    EXPECT_TRUE(report.text().endsWith(QStringLiteral("2 items imported."))) << report.text();

    const Record v1 = item(QStringLiteral("V-1"));
    EXPECT_EQ(v1.text(QStringLiteral("item description")), QStringLiteral("A tall vase.\r\nHand thrown, \"signed\"."));
    // Filled in because the cell is empty: 10 x 0.5 + 10 = 15.
    EXPECT_EQ(v1.number(QStringLiteral("sale price")), 15.0); // the editor's cost x markup + cost
    EXPECT_EQ(v1.number(QStringLiteral("retail")), 25.0);
    EXPECT_EQ(v1.integer(QStringLiteral("ship class")), 2);
    EXPECT_EQ(v1.text(QStringLiteral("image")), QStringLiteral("blue.jpg"));
    EXPECT_EQ(v1.text(QStringLiteral("UDF1")), QStringLiteral("glaze"));
    const Record v2 = item(QStringLiteral("V-2"));
    // V-2 gives its own sale price, and its category "vases" matched the stored Vases.
    EXPECT_EQ(v2.number(QStringLiteral("sale price")), 9.5);
    // The catalogue's own columns give every field as stored: an empty class stays empty.
    EXPECT_TRUE(v2.value(QStringLiteral("ship class")).isNull());
    // The import marks the state as changed.
    EXPECT_TRUE(fixture.state.treeChanged);
}

TEST_F(ImportTest, HostedShopProductsWithVariantsAndTags)
{
    addCategory(QStringLiteral("Shirts"));
    addCategory(QStringLiteral("Kitchen"));
    // The second linen-shirt row is a variant that leaves the shared fields empty. The mug has a
    // single Default Title option and no SKU.
    const ImportReport report = import(
        "Handle,Title,Body (HTML),Vendor,Type,Tags,Published,Option1 Name,Option1 Value,Variant SKU,Variant Grams,"
        "Variant Price,Variant Compare At Price,Image Src,Image Position\n"
        "linen-shirt,Linen Shirt,<p>Soft linen</p>,Acme,Shirts,\"summer, linen\",TRUE,Size,S,LS-S,200,35.00,40.00,"
        "https://cdn.example/shirt.jpg,1\n"
        "linen-shirt,,,,,,,,M,LS-M,210,36.50,40.00,https://cdn.example/back.jpg,2\n"
        "mug,Mug,<p>A mug</p>,Potter,,\"Kitchen, gifts\",TRUE,Title,Default Title,,350,12.50,,,\n");
    // reasons() is appended so that a failure shows every refused row.
    ASSERT_TRUE(report.ok()) << report.text() << reasons(report);
    EXPECT_EQ(report.columnSet, ColumnSet::Shopify);
    // Published and Image Position match no field and are listed as ignored.
    EXPECT_EQ(report.ignoredColumns, (QStringList {QStringLiteral("Published"), QStringLiteral("Image Position")}));

    const struct
    {
        const char* number;
        const char* name;
        const char* category;
        double price;
        double weight;
    } expected[] = {
        {"LS-S", "Linen Shirt - S", "Shirts", 35, 200},
        {"LS-M", "Linen Shirt - M", "Shirts", 36.5, 210},
        {"mug", "Mug", "Kitchen", 12.5, 350},
    };
    // Each variant becomes its own item, numbered by its SKU and named as the title, " - ", then
    // the option value. The mug, whose only option is Default Title, keeps the plain title and is
    // numbered by its handle. It has no Type and gets Kitchen from its tags. Grams are stored as
    // given in weight.
    for (const auto& e : expected) {
        const Record r = item(QLatin1String(e.number));
        EXPECT_EQ(r.text(QStringLiteral("item name")), QLatin1String(e.name)) << e.number;
        EXPECT_EQ(r.text(QStringLiteral("category")), QLatin1String(e.category)) << e.number;
        EXPECT_EQ(r.number(QStringLiteral("sale price")), e.price) << e.number;
        EXPECT_EQ(r.number(QStringLiteral("weight")), e.weight) << e.number;
    }
    // The variant row takes the description and vendor from the first row of its handle.
    EXPECT_EQ(
        item(QStringLiteral("LS-M")).text(QStringLiteral("item description")), QStringLiteral("<p>Soft linen</p>"));
    EXPECT_EQ(item(QStringLiteral("LS-M")).text(QStringLiteral("supplier")), QStringLiteral("Acme"));
    // Retail comes from the compare-at price.
    EXPECT_EQ(item(QStringLiteral("LS-S")).number(QStringLiteral("retail")), 40.0);
    // Addresses are not fetched unless asked for: the item keeps no image and the report says so.
    EXPECT_EQ(item(QStringLiteral("LS-S")).text(QStringLiteral("image")), QString());
    // Without fetchImages, the address is only named in the report.
    EXPECT_TRUE(report.text().contains(QStringLiteral("https://cdn.example/shirt.jpg: not fetched")));
}

TEST_F(ImportTest, WordPressShopProductsCreateTheirCategoryPaths)
{
    addCategory(QStringLiteral("Kitchen"));
    // Categories holds a path written parent > child, with a second path after the comma. Images
    // holds two names.
    const QByteArray csv = "ID,Type,SKU,Name,Published,Short description,Description,Regular price,Sale price,"
                           "Weight,Categories,Images\n"
                           "12,simple,W-1,Teapot,1,Small pot,,30,24,0.8,\"Kitchen > Tea > Pots, Gifts\","
                           "\"teapot.jpg, teapot-2.jpg\"\n"
                           "13,simple,W-2,Cup,1,,A cup,8,,0.2,Kitchen,\n";
    ImportReport refused = import(csv);
    // Without createCategories the path's last category must exist, so row 2 is refused. The valid
    // row 3 is not imported either.
    EXPECT_EQ(reasons(refused), QStringLiteral("2: Category Does not Exist! (Pots)"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 0);

    ImportOptions create;
    create.createCategories = true;
    // With leave to create, the missing parts of the path are made in order, each under the one
    // before. Gifts, the second path, is not created.
    const ImportReport report = import(csv, create);
    ASSERT_TRUE(report.ok()) << report.text();
    EXPECT_EQ(report.createdCategories, (QStringList {QStringLiteral("Tea"), QStringLiteral("Pots")}));
    EXPECT_EQ(firstRowWhere(db(), QStringLiteral("Categories"), QStringLiteral("category name"), QStringLiteral("Pots"))
                  ->text(QStringLiteral("parent category")),
        QStringLiteral("Tea"));
    EXPECT_EQ(firstRowWhere(db(), QStringLiteral("Categories"), QStringLiteral("category name"), QStringLiteral("Tea"))
                  ->text(QStringLiteral("parent category")),
        QStringLiteral("Kitchen"));
    const Record w1 = item(QStringLiteral("W-1"));
    // The item goes into the last category of its first path.
    EXPECT_EQ(w1.text(QStringLiteral("category")), QStringLiteral("Pots"));
    // Short description is used when present, Description otherwise, as W-2 shows.
    EXPECT_EQ(w1.text(QStringLiteral("item description")), QStringLiteral("Small pot"));
    // Sale price fills sale price and Regular price fills retail.
    EXPECT_EQ(w1.number(QStringLiteral("sale price")), 24.0);
    EXPECT_EQ(w1.number(QStringLiteral("retail")), 30.0);
    // Only the first name in the Images list is kept.
    EXPECT_EQ(w1.text(QStringLiteral("image")), QStringLiteral("teapot.jpg"));
    const Record w2 = item(QStringLiteral("W-2"));
    EXPECT_EQ(w2.number(QStringLiteral("sale price")), 8.0); // the regular price when there is no sale price
    EXPECT_EQ(w2.text(QStringLiteral("item description")), QStringLiteral("A cup"));
}

TEST_F(ImportTest, SemicolonFilesReadDecimalCommas)
{
    addCategory(QStringLiteral("Vases"));
    // Semicolons separate the fields. Numbers use a dot for thousands and a comma for decimals,
    // yet a plain 0.75 still reads as 0.75. The quoted description holds a semicolon.
    const ImportReport report = import("item number;category;item name;item description;cost;sale price;weight\r\n"
                                       "S-1;Vases;Jug;\"A jug; glazed\";1.234,50;12,5;0.75\r\n");
    ASSERT_TRUE(report.ok()) << report.text();
    const Record r = item(QStringLiteral("S-1"));
    // 1.234,50 reads as 1234.5.
    EXPECT_EQ(r.number(QStringLiteral("cost")), 1234.5);
    EXPECT_EQ(r.number(QStringLiteral("sale price")), 12.5);
    EXPECT_EQ(r.number(QStringLiteral("weight")), 0.75);
    EXPECT_EQ(r.text(QStringLiteral("item description")), QStringLiteral("A jug; glazed"));
}

TEST_F(ImportTest, ARefusedRowLeavesTheCatalogueByteIdentical)
{
    addCategory(QStringLiteral("Vases"));
    // Raw bytes of the catalogue file, so that any write at all would show.
    const QByteArray before = readBytes(fixture.state.catalogFileName);
    // Rows 2 and 8 are valid. Rows 3 to 7 each break one rule: an item number repeated within the
    // file, a non-numeric price, a category not stored, an empty name, and a ship class of 11.
    const ImportReport report = import("item number,category,item name,item description,sale price,ship class\n"
                                       "A-1,Vases,One,d,5,\n"
                                       "A-1,Vases,Again,d,6,\n"
                                       "A-2,Vases,Two,d,abc,\n"
                                       "A-3,Nowhere,Three,d,7,\n"
                                       "A-4,Vases,,d,7,\n"
                                       "A-5,Vases,Five,d,7,11\n"
                                       "A-6,Vases,Six,d,7,2\n");
    EXPECT_FALSE(report.ok());
    EXPECT_FALSE(report.imported);
    // Every bad row is reported, not only the first. A number repeated within the file carries no
    // number in brackets, while one clashing with a stored item does, as the dry-run test shows.
    EXPECT_EQ(reasons(report),
        QStringLiteral("3: Item # already Exists!\n"
                       "4: sale price: Must be Numeric\n"
                       "5: Category Does not Exist! (Nowhere)\n"
                       "6: You must Supply an Item Name\n"
                       "7: ship class: Must supply a ship class between 1 and 10!"));
    EXPECT_TRUE(report.text().contains(QStringLiteral("Nothing was imported."))) << report.text();
    // The file is unchanged byte for byte and no items were added, not even rows 2 and 8.
    EXPECT_EQ(readBytes(fixture.state.catalogFileName), before);
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 0);
}

TEST_F(ImportTest, DryRunReportsAndChangesNothing)
{
    addCategory(QStringLiteral("Vases"));
    // A stored item with UDF2 set, a field the CSV below does not name.
    addRow(db(), QStringLiteral("Items"),
        {{QStringLiteral("item number"), QStringLiteral("R-1")}, {QStringLiteral("category"), QStringLiteral("Vases")},
            {QStringLiteral("item name"), QStringLiteral("Old")},
            {QStringLiteral("item description"), QStringLiteral("d")},
            {QStringLiteral("UDF2"), QStringLiteral("kept")}});
    // Its rowid shows later whether replacement updates the row in place.
    const qint64 storedRow = item(QStringLiteral("R-1")).rowid;
    const QStringList rowsBefore = itemRows();
    const QByteArray bytesBefore = readBytes(fixture.state.catalogFileName);
    // R-1 clashes with the stored item, and N-1 names the missing category Glass.
    const QByteArray csv = "item number,category,item name,item description\n"
                           "R-1,Vases,New,d2\n"
                           "N-1,Glass,Fresh,d\n";
    ImportOptions dry;
    dry.dryRun = true;
    dry.createCategories = true;
    dry.replace = true;
    // A dry run with every option set still reports what would happen by row: R-1 at row 2
    // replaced, N-1 at row 3 added, Glass created.
    const ImportReport report = import(csv, dry);
    EXPECT_EQ(report.addedRows, QList<int> {3});
    EXPECT_EQ(report.replacedRows, QList<int> {2});
    EXPECT_EQ(report.createdCategories, QStringList {QStringLiteral("Glass")});
    EXPECT_FALSE(report.imported);
    EXPECT_TRUE(report.text().contains(QStringLiteral("Rows would be added: 1"))) << report.text();
    EXPECT_TRUE(report.text().contains(QStringLiteral("would replace an item of the same number: 1 (rows 2)")));
    // Rows, file bytes and treeChanged all stay as they were.
    EXPECT_EQ(itemRows(), rowsBefore);
    EXPECT_EQ(readBytes(fixture.state.catalogFileName), bytesBefore);
    EXPECT_FALSE(fixture.state.treeChanged);

    // Without leave to replace, the stored number refuses the row; with it the item is replaced in place.
    ImportOptions create;
    create.createCategories = true;
    const ImportReport refused = import(csv, create);
    // R-1 is refused, and the rows stay as they were, so N-1 is not added either.
    EXPECT_EQ(reasons(refused), QStringLiteral("2: Item # already Exists! (R-1)"));
    EXPECT_EQ(itemRows(), rowsBefore);
    create.replace = true;
    const ImportReport replaced = import(csv, create);
    ASSERT_TRUE(replaced.ok()) << replaced.text();
    const Record r = item(QStringLiteral("R-1"));
    // Same rowid: the stored row is updated, not deleted and added again.
    EXPECT_EQ(r.rowid, storedRow);
    EXPECT_EQ(r.text(QStringLiteral("item name")), QStringLiteral("New"));
    EXPECT_EQ(r.text(QStringLiteral("UDF2")), QStringLiteral("kept")); // a field the file does not name stays
    // R-1 replaced and N-1 added.
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 2);
}

TEST_F(ImportTest, UnreadableFilesAndUnknownColumnsFail)
{
    // A file that cannot be opened gives a failure message rather than refused rows.
    EXPECT_FALSE(importItems(fixture.state, fixture.ui, file(QStringLiteral("missing.csv")), {}).failure.isEmpty());
    const ImportReport unknown = import("name,price\nx,1\n");
    // A header naming none of the known columns fails the import as a whole.
    EXPECT_TRUE(unknown.failure.startsWith(QStringLiteral("The header row names none"))) << unknown.text();
}

} // namespace

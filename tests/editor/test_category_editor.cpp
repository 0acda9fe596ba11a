/*
 * Exercises the category editor against a test database, using a fixture that records every prompt
 * and message in ui.log and feeds scripted answers to the colour, image, file and yes/no prompts.
 * CategoryEditorTest adds four order-field names. Its helpers fill the order-field box, open a new
 * or existing category, then clear the log, so each test compares only the messages its own
 * actions produce. Tests edit fields, then call save, pickParent, a browse or an exit. They check
 * the log, the editor's mode, treeChanged and the rows left in the Categories and Items tables.
 * ParentPickTest adds a small tree of categories and items for the parent-choice rules.
 */
#include "EditorFixture.h"
#include "support/TestFiles.h"

namespace {

// Expectations compare the whole log, so this text must match the editor's saved message exactly,
// including its case.
const QString categorySaved = QStringLiteral("info: Category Saved!");

class CategoryEditorTest : public EditorTest
{
protected:
    CategoryEditorTest()
    {
        // "SIZE" and "Size" differ only in letter case, and the order-field box test expects only
        // "SIZE" to be listed, so these rows are what check the case-insensitive distinct list.
        for (const char* name : {"SIZE", "Colour", "Width", "Size"})
            addRow(db(), QStringLiteral("fields"), {{QStringLiteral("field name"), QLatin1String(name)}});
    }

    void openNew(const QString& parent = QStringLiteral("NONE"))
    {
        // The box is filled before each opening, so an existing category's stored fields have
        // entries to be selected against.
        categories().fillOrderFieldBox();
        categories().openNew(parent);
        // Opening can log messages of its own; clearing the log here keeps them out of each test's
        // full-log comparison.
        ui.log.clear();
    }
    void openExisting(const QString& name)
    {
        categories().fillOrderFieldBox();
        categories().openExisting(name);
        ui.log.clear();
    }
    void type(CategoryField field, const QString& text) { categories().setText(field, text); }
    // Fails the test, without stopping it, unless exactly one row has the name. With no row,
    // value(0) returns an empty Record, so later checks fail rather than crash.
    Record stored(const QString& name)
    {
        const QList<Record> rows = categoriesNamed(name);
        EXPECT_EQ(rows.size(), 1) << name.toStdString();
        return rows.value(0);
    }
};

// The name is checked before the parent. The parent message appears only once a name is supplied,
// and neither refusal writes a row or sets treeChanged.
TEST_F(CategoryEditorTest, SaveChecksNameThenParent)
{
    openNew();
    // openNew puts "NONE" in the parent field, so it is emptied here to reach the parent check at
    // all.
    type(CategoryField::Parent, QString());
    categories().save();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: You must Supply a Category Name")});
    EXPECT_EQ(categories().takeFocusRequest(), CategoryField::Name);
    type(CategoryField::Name, QStringLiteral("Vases"));
    ui.log.clear();
    categories().save();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: You must Supply a Parent Category")});
    EXPECT_EQ(categories().takeFocusRequest(), CategoryField::Parent);
    EXPECT_EQ(rowCount(db(), QStringLiteral("Categories")), 0);
    EXPECT_FALSE(state.treeChanged);
}

TEST_F(CategoryEditorTest, ANewCategoryStoresEveryFieldAndHeldValue)
{
    // Opening under "HOME PAGE" is expected to show "NONE" as the parent, and that is the value
    // stored below.
    openNew(QStringLiteral("HOME PAGE"));
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("NONE"));
    EXPECT_EQ(categories().mode(), EditorMode::New);
    // The apostrophe checks that names are quoted when written, and the description's "\r\n" must
    // come back unchanged.
    type(CategoryField::Name, QStringLiteral("O'Brien's Vases"));
    type(CategoryField::Description, QStringLiteral("Tall\r\nand short"));
    type(CategoryField::CatStyleSheet, QStringLiteral("/s/cat.sty"));
    type(CategoryField::ItemStyleSheet, QStringLiteral("/s/item.sty"));
    type(CategoryField::SoundFile, QStringLiteral("chime.wav"));
    // Colour button i is answered with "#0000" followed by i+10. Button 0 stores "#000010" and the
    // last stores "#000021", so the twelve colour columns below are listed in button order.
    for (int i = 0; i < int(categoryColorButtons.size()); ++i)
        colors.answers.enqueue(QStringLiteral("#0000%1").arg(i + 10));
    for (int i = 0; i < int(categoryColorButtons.size()); ++i)
        categories().chooseColor(i);
    // The first answer goes to the index image and the second to the page image, in the order of
    // the two calls below.
    setAnswers(images.answers, {QStringLiteral("index.jpg"), QStringLiteral("page.jpg")});
    categories().useImageInIndex();
    categories().selectPageImage();
    categories().setOrderFieldSelected(2, true); // "Width", after "SIZE" and "Colour"
    // Index 2 is selected before index 1, yet "Colour,Width," is expected. Names are stored in box
    // order, each followed by a comma, whatever the order of selection.
    categories().setOrderFieldSelected(1, true);
    categories().save();

    EXPECT_EQ(ui.log, QStringList {categorySaved});
    EXPECT_TRUE(state.treeChanged);
    // After its first save a new category switches to Existing, so further saves update this row
    // instead of inserting another.
    EXPECT_EQ(categories().mode(), EditorMode::Existing);
    const Record r = stored(QStringLiteral("O'Brien's Vases"));
    const QList<std::pair<const char*, QString>> expected = {
        {"parent category", "NONE"},
        {"category description", "Tall\r\nand short"},
        {"cat style sheet", "/s/cat.sty"},
        {"item style sheet", "/s/item.sty"},
        {"sound file", "chime.wav"},
        {"image", "index.jpg"},
        {"page image", "page.jpg"},
        {"background image", "#000010"},
        {"foreground  color", "#000011"},
        {"link color", "#000012"},
        {"vlink color", "#000013"},
        {"background page image", "#000014"},
        {"foreground page color", "#000015"},
        {"link page color", "#000016"},
        {"vlink page color", "#000017"},
        {"background item image", "#000018"},
        {"foreground item color", "#000019"},
        {"item link color", "#000020"},
        {"item vlink color", "#000021"},
        {"fields", "Colour,Width,"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(r.text(QLatin1String(field)), value) << field;
    // The saved row becomes the current record and its name is remembered. Both the parent list
    // and the item editor's category list show it without reopening.
    EXPECT_EQ(categories().currentRecord(), r.rowid);
    EXPECT_EQ(categories().rememberedName(), QStringLiteral("O'Brien's Vases"));
    EXPECT_TRUE(categories().parentList().contains(QStringLiteral("O'Brien's Vases")));
    EXPECT_TRUE(items().categoryList().contains(QStringLiteral("O'Brien's Vases")));
}

TEST_F(CategoryEditorTest, ColourButtonsOfferTheSchemeAndOnlyBackgroundsAnImage)
{
    openNew();
    // No colours are queued, so only the arguments each chooser is opened with are checked.
    for (int i = 0; i < int(categoryColorButtons.size()); ++i)
        categories().chooseColor(i);
    QStringList expected;
    for (const CategoryColorButton& b : categoryColorButtons)
        expected << QStringLiteral(" 1 %1").arg(b.background ? 1 : 0);
    EXPECT_EQ(colors.opened, expected);
    EXPECT_EQ(QString::fromLatin1(categoryColorButtons[4].tag), QStringLiteral("Category Page Background color"));
}

// Names are compared without regard to case: "VASES" is refused against "Vases". The dialog stays
// New and keeps the typed name, so renaming and saving again inserts a second row.
TEST_F(CategoryEditorTest, ASecondCategoryWithATakenNameIsRefusedUntilRenamed)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
    openNew();
    type(CategoryField::Name, QStringLiteral("VASES"));
    categories().save();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Category already Exists!")});
    EXPECT_EQ(categories().mode(), EditorMode::New);
    EXPECT_EQ(categories().text(CategoryField::Name), QStringLiteral("VASES"));
    EXPECT_FALSE(state.treeChanged);
    type(CategoryField::Name, QStringLiteral("Bowls"));
    ui.log.clear();
    categories().save();
    EXPECT_EQ(ui.log, QStringList {categorySaved});
    EXPECT_EQ(rowCount(db(), QStringLiteral("Categories")), 2);
}

// Item "2" was stored as "vases" and still follows the renames. Item "3" under "Other" is
// untouched.
TEST_F(CategoryEditorTest, RenamesAreCarriedToItemsAndSubCategoriesEachTime)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("Tall"), QStringLiteral("Vases"));
    addCategory(QStringLiteral("Other"), QStringLiteral("NONE"));
    addItem(QStringLiteral("1"), QStringLiteral("Vases"));
    addItem(QStringLiteral("2"), QStringLiteral("vases")); // the index finds it without regard to case
    addItem(QStringLiteral("3"), QStringLiteral("Other"));
    openExisting(QStringLiteral("Vases"));
    type(CategoryField::Name, QStringLiteral("Vessels"));
    categories().save();
    // The second save renames from "Vessels", not from the name that was opened. The final checks
    // fail unless each save carries the rename from the name the previous save wrote.
    type(CategoryField::Name, QStringLiteral("Urns"));
    categories().save();
    EXPECT_EQ(ui.log, (QStringList {categorySaved, categorySaved}));

    EXPECT_EQ(itemsNumbered(QStringLiteral("1")).value(0).text(QStringLiteral("category")), QStringLiteral("Urns"));
    EXPECT_EQ(itemsNumbered(QStringLiteral("2")).value(0).text(QStringLiteral("category")), QStringLiteral("Urns"));
    EXPECT_EQ(itemsNumbered(QStringLiteral("3")).value(0).text(QStringLiteral("category")), QStringLiteral("Other"));
    EXPECT_EQ(stored(QStringLiteral("Tall")).text(QStringLiteral("parent category")), QStringLiteral("Urns"));
    EXPECT_TRUE(categoriesNamed(QStringLiteral("Vases")).isEmpty());
    EXPECT_TRUE(categoriesNamed(QStringLiteral("Vessels")).isEmpty());
}

// The item is added between the two saves and still follows the rename. The row count of 1 shows
// that the second save updated the first save's row.
TEST_F(CategoryEditorTest, ANewCategoryRenamedAfterItsFirstSaveCarriesTheRename)
{
    openNew();
    type(CategoryField::Name, QStringLiteral("First"));
    categories().save();
    addItem(QStringLiteral("1"), QStringLiteral("First"));
    type(CategoryField::Name, QStringLiteral("Second"));
    categories().save();
    EXPECT_EQ(rowCount(db(), QStringLiteral("Categories")), 1);
    EXPECT_EQ(itemsNumbered(QStringLiteral("1")).value(0).text(QStringLiteral("category")), QStringLiteral("Second"));
}

// A save without a rename leaves the item's lower-case "vases" as stored, so nothing is rewritten
// to the category's own spelling.
TEST_F(CategoryEditorTest, SavingAnUnchangedCategoryCarriesNothing)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
    addItem(QStringLiteral("1"), QStringLiteral("vases"));
    openExisting(QStringLiteral("Vases"));
    categories().save();
    EXPECT_EQ(ui.log, QStringList {categorySaved});
    EXPECT_EQ(itemsNumbered(QStringLiteral("1")).value(0).text(QStringLiteral("category")), QStringLiteral("vases"));
}

// A rename onto another category's name is refused before anything is written: the item keeps
// "Vases" and the remembered name stays the old one.
TEST_F(CategoryEditorTest, ARenameOntoATakenNameChangesNothing)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("Bowls"), QStringLiteral("NONE"));
    addItem(QStringLiteral("1"), QStringLiteral("Vases"));
    openExisting(QStringLiteral("Vases"));
    type(CategoryField::Name, QStringLiteral("Bowls"));
    categories().save();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Category already Exists!")});
    EXPECT_EQ(itemsNumbered(QStringLiteral("1")).value(0).text(QStringLiteral("category")), QStringLiteral("Vases"));
    EXPECT_EQ(categories().rememberedName(), QStringLiteral("Vases"));
}

TEST_F(CategoryEditorTest, TheOrderFieldBoxAndTheStoredNamesEachFollowedByAComma)
{
    openNew();
    // The distinct names ignore letter case, as the engine's distinct select does.
    EXPECT_EQ(categories().orderFields(), (QStringList {"SIZE", "Colour", "Width"}));
    // Each case stores a "fields" string and lists which box entries should be selected after
    // opening. A name counts only when it matches exactly, case included, and a comma follows it.
    // In "Size,Colour", "Size" is not "SIZE" and "Colour" has no comma, so nothing is selected.
    const struct
    {
        const char* stored;
        QList<bool> selected; // SIZE, Colour, Width
    } cases[] = {
        {"Size,Colour", {false, false, false}}, // selected by exact name; no comma after Colour
        {"SIZE,Colour,", {true, true, false}},
        {"Width,Colour", {false, false, true}},
        {"", {false, false, false}},
        {",,", {false, false, false}},
    };
    for (const auto& c : cases) {
        // Emptying the table each round keeps "C" unique, so openExisting loads this case's row
        // and not one left by an earlier case.
        db().run(QStringLiteral("DELETE FROM Categories"));
        addCategory(QStringLiteral("C"), QStringLiteral("NONE"), {{QStringLiteral("fields"), QLatin1String(c.stored)}});
        openExisting(QStringLiteral("C"));
        QList<bool> selected;
        for (int i = 0; i < categories().orderFields().size(); ++i)
            selected << categories().isOrderFieldSelected(i);
        EXPECT_EQ(selected, c.selected) << c.stored;
    }
}

TEST_F(CategoryEditorTest, OpeningResetsEveryFieldAndClearsTreeChanged)
{
    addCategory(QStringLiteral("Full"), QStringLiteral("NONE"),
        {{QStringLiteral("category description"), "Text"}, {QStringLiteral("vlink page color"), "#010203"},
            {QStringLiteral("fields"), "SIZE,"}});
    // treeChanged is set beforehand so the check below shows that opening clears it.
    state.treeChanged = true;
    openExisting(QStringLiteral("Full"));
    EXPECT_FALSE(state.treeChanged);
    EXPECT_EQ(categories().value(CategoryValue::PageVlink), QStringLiteral("#010203"));
    EXPECT_EQ(categories().takeFocusRequest(), CategoryField::Name);
    // Opening a new category after a full one must clear its text fields, its held colour values
    // and its order selection, and put the given parent in place.
    openNew(QStringLiteral("Full"));
    EXPECT_EQ(categories().text(CategoryField::Description), QString());
    EXPECT_EQ(categories().value(CategoryValue::PageVlink), QString());
    EXPECT_FALSE(categories().isOrderFieldSelected(0));
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("Full"));
}

TEST_F(CategoryEditorTest, OpeningTheHomeRowShowsNothing)
{
    // The helper is bypassed so the log is not cleared, and the expectation sees that opening
    // "HOME PAGE" (no row exists for it here) logs nothing yet still reports Existing mode.
    categories().openExisting(QStringLiteral("HOME PAGE"));
    EXPECT_EQ(ui.log, QStringList());
    EXPECT_EQ(categories().mode(), EditorMode::Existing);
}

// Tree: HOME PAGE, Holder, h1 (item), Shelf, Sub, Leaf, l1.
class ParentPickTest : public CategoryEditorTest
{
protected:
    // Holder holds an item, Shelf has the chain Sub then Leaf with an item under Leaf, and Empty
    // has no children. refresh is called after all additions so the tree reflects them.
    ParentPickTest()
    {
        addCategory(QStringLiteral("Holder"), QStringLiteral("NONE"));
        addItem(QStringLiteral("h1"), QStringLiteral("Holder"));
        addCategory(QStringLiteral("Shelf"), QStringLiteral("NONE"));
        addCategory(QStringLiteral("Sub"), QStringLiteral("Shelf"));
        addCategory(QStringLiteral("Leaf"), QStringLiteral("Sub"));
        addItem(QStringLiteral("l1"), QStringLiteral("Leaf"));
        addCategory(QStringLiteral("Empty"), QStringLiteral("NONE"));
        refresh();
    }
};

TEST_F(ParentPickTest, PickRules)
{
    // Each case opens a category, picks a parent, then checks the messages and the parent field. A
    // pick of itself or of one of its own sub-categories falls back to "NONE". A pick of a
    // category holding items restores the previous parent, for example "Shelf" when Sub picks
    // Holder. Shelf to Leaf is refused across two levels.
    const struct
    {
        const char* opened; // empty: a new category named "Mine" under Empty
        const char* picked;
        QStringList messages;
        const char* parent;
    } cases[] = {
        {"", "Shelf", {}, "Shelf"}, // the first child is a sub-category
        {"", "Empty", {}, "Empty"}, // no children
        {"", "NONE", {}, "NONE"},
        {"", "Holder", {"info: There are items under this category, you cannot add a category at this level!"},
            "Empty"},
        {"", "Mine", {"info: Parent cannot be itself!"}, "NONE"},
        {"Sub", "Sub", {"info: Parent cannot be itself!"}, "NONE"},
        {"Shelf", "Leaf", {"info: Parent cannot be one of its own sub categories!"}, "NONE"},
        {"Sub", "Holder", {"info: There are items under this category, you cannot add a category at this level!"},
            "Shelf"},
        {"Leaf", "Empty", {}, "Empty"},
    };
    for (const auto& c : cases) {
        // An empty opened name selects the new-category path: "Mine" under Empty, so Empty is the
        // previous parent restored after the Holder refusal.
        if (QString::fromLatin1(c.opened).isEmpty()) {
            openNew(QStringLiteral("Empty"));
            type(CategoryField::Name, QStringLiteral("Mine"));
        } else {
            openExisting(QLatin1String(c.opened));
        }
        categories().pickParent(QLatin1String(c.picked));
        EXPECT_EQ(ui.log, c.messages) << c.opened << " -> " << c.picked;
        EXPECT_EQ(categories().text(CategoryField::Parent), QLatin1String(c.parent)) << c.opened << " -> " << c.picked;
    }
}

TEST_F(ParentPickTest, ARefusedPickFallsBackToNoneWhenThePreviousParentWasTheRefusedOne)
{
    // Stray's stored parent is the one being refused. Restoring it would give the refused category
    // back, so the test expects "NONE" instead.
    addCategory(QStringLiteral("Stray"), QStringLiteral("Holder")); // saved under a parent that holds items
    openExisting(QStringLiteral("Stray"));
    categories().pickParent(QStringLiteral("Holder"));
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("NONE"));
}

TEST_F(ParentPickTest, ARenamedCategoryCannotPickItsStoredName)
{
    openExisting(QStringLiteral("Empty"));
    type(CategoryField::Name, QStringLiteral("Renamed"));
    // Only the name field holds "Renamed", yet picking "Empty" is still refused as itself: the
    // check is made against the stored name as well as the typed one.
    categories().pickParent(QStringLiteral("Empty"));
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Parent cannot be itself!")});
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("NONE"));
}

TEST_F(ParentPickTest, TheParentListIsSortedWithNoneAndFreshAtEveryOpening)
{
    openNew();
    // The parent list is sorted alphabetically and includes "NONE". The item editor's category
    // list keeps insertion order and has neither "NONE" nor "HOME PAGE".
    EXPECT_EQ(categories().parentList(), (QStringList {"Empty", "Holder", "Leaf", "NONE", "Shelf", "Sub"}));
    EXPECT_EQ(items().categoryList(), (QStringList {"Holder", "Shelf", "Sub", "Leaf", "Empty"}));
    // Leaf is deleted behind the editor's back, so its absence after reopening shows the parent
    // list is read again at each opening.
    db().run(QStringLiteral("DELETE FROM Categories WHERE \"category name\" = 'Leaf'"));
    openNew();
    EXPECT_FALSE(categories().parentList().contains(QStringLiteral("Leaf")));
}

TEST_F(ParentPickTest, SavingPutsTheStoredParentBack)
{
    openExisting(QStringLiteral("Sub"));
    // The parent is typed directly, without pickParent. Both the field and the stored row are
    // expected to hold it after the save.
    type(CategoryField::Parent, QStringLiteral("Empty"));
    categories().save();
    EXPECT_EQ(categories().text(CategoryField::Parent), QStringLiteral("Empty"));
    EXPECT_EQ(stored(QStringLiteral("Sub")).text(QStringLiteral("parent category")), QStringLiteral("Empty"));
}

TEST_F(CategoryEditorTest, IndexAndPageImageButtons)
{
    openNew();
    // The answers are a name, a cancel (nullopt) and an empty string, which the page-image step
    // treats as "NO IMAGE".
    setAnswers(images.answers, {QStringLiteral("a.jpg"), std::nullopt, QStringLiteral("")});
    categories().useImageInIndex();
    EXPECT_EQ(categories().value(CategoryValue::IndexImage), QStringLiteral("a.jpg"));
    categories().useImageInIndex(); // cancelled: the name it was given comes back
    EXPECT_EQ(categories().value(CategoryValue::IndexImage), QStringLiteral("a.jpg"));
    categories().selectPageImage(); // "NO IMAGE"
    EXPECT_EQ(categories().value(CategoryValue::PageImage), QString());
    // Each chooser opens with the field's current value: "" first, "a.jpg" for the cancelled
    // retry, then "" for the page image.
    EXPECT_EQ(images.opened, (QStringList {"", "a.jpg", ""}));
    categories().useNameInIndex();
    EXPECT_EQ(categories().value(CategoryValue::IndexImage), QString());
}

TEST_F(CategoryEditorTest, StyleSheetBrowseOffersToCopyItsPictures)
{
    const QString sheet = home.file(QStringLiteral("styles/cats/mine.sty"));
    // The sheet names "paper.jpg" while the file on disk is "PAPER.JPG". The test expects the file
    // to be copied under its on-disk name.
    ASSERT_TRUE(writeBytes(sheet, "<BODY BACKGROUND=|imagepath|paper.jpg>"));
    ASSERT_TRUE(writeBytes(home.file(QStringLiteral("styles/images/PAPER.JPG")), "jpeg"));
    openNew();
    // The three file answers go to the category browse, the item browse and a cancelled item
    // browse. The two yes/no answers accept the first copy and decline the second.
    setAnswers(ui.fileAnswers, {sheet, sheet, std::nullopt});
    setAnswers(ui.answers, {true, false});
    categories().browseCategoryStyleSheet();
    EXPECT_EQ(categories().text(CategoryField::CatStyleSheet), sheet);
    EXPECT_EQ(readBytes(state.paths.localImagePath + QStringLiteral("PAPER.JPG")), QByteArray("jpeg"));
    categories().browseItemStyleSheet();
    EXPECT_EQ(categories().text(CategoryField::ItemStyleSheet), sheet);
    categories().browseItemStyleSheet(); // cancelled
    EXPECT_EQ(categories().text(CategoryField::ItemStyleSheet), sheet);
    // Category sheets are chosen from styles/cats/ and item sheets from styles/items/. The
    // cancelled browse asks no copy question, so only two questions appear.
    EXPECT_EQ(ui.log,
        (QStringList {"chooseFile: " + home.file("styles/cats/") + " [Style Sheets (*.sty)|*.sty]",
            "ask: Would you like to copy all Style Sheet Images into the Catalog ? ",
            "chooseFile: " + home.file("styles/items/") + " [Style Sheets (*.sty)|*.sty]",
            "ask: Would you like to copy all Style Sheet Images into the Catalog ? ",
            "chooseFile: " + home.file("styles/items/") + " [Style Sheets (*.sty)|*.sty]"}));
}

TEST_F(CategoryEditorTest, SoundBrowseCopiesOnConsentAndKeepsTheName)
{
    const QString sound = home.file(QStringLiteral("sounds/chime.wav"));
    ASSERT_TRUE(writeBytes(sound, "RIFF"));
    openNew();
    const struct
    {
        std::optional<QString> chosen;
        std::optional<bool> copy;
        const char* field;
        bool copied;
    } cases[] = {
        {sound, false, "chime.wav", false}, {sound, true, "chime.wav", true},
        {std::nullopt, {}, "chime.wav", true}, // cancelled: unchanged
        {home.file(QStringLiteral("sounds/missing.wav")), true, nullptr, false}, // failed copy keeps the path
    };
    for (const auto& c : cases) {
        // Each round removes the local copy first, so the exists check reflects only that round's
        // browse.
        QFile::remove(state.paths.localImagePath + QStringLiteral("chime.wav"));
        setAnswers(ui.fileAnswers, {c.chosen});
        ui.answers.clear();
        if (c.copy)
            ui.answers.enqueue(*c.copy);
        // A cancelled browse must leave an earlier copy alone, so the file is put in place
        // beforehand for the exists expectation to check.
        if (!c.chosen)
            QFile::copy(sound, state.paths.localImagePath + QStringLiteral("chime.wav"));
        categories().browseSoundFile();
        EXPECT_EQ(categories().text(CategoryField::SoundFile), c.field ? QLatin1String(c.field) : *c.chosen);
        EXPECT_EQ(QFile::exists(state.paths.localImagePath + QStringLiteral("chime.wav")), c.copied);
    }
    EXPECT_TRUE(ui.log.contains(
        QStringLiteral("ask: Use of this sound file requires copying to IMAGE dir, Proceed with Copy ?")));
    // The sound chooser starts in the home folder with an all-files filter, unlike the style-sheet
    // choosers.
    EXPECT_EQ(ui.log.first(), QStringLiteral("chooseFile: ") + home.path() + QStringLiteral(" [All Files (*.*)|*.*]"));
}

TEST_F(CategoryEditorTest, ExitRebuildsTheTreeOnlyAfterASaveWithAutoRefresh)
{
    addCategory(QStringLiteral("Old"), QStringLiteral("NONE"));
    const struct
    {
        int autoRefresh;
        bool save;
        bool rebuilt;
    } cases[] = {{1, true, true}, {1, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        state.autoRefresh = c.autoRefresh;
        tree().clear();
        tree().finishRebuild();
        openExisting(QStringLiteral("Old"));
        if (c.save)
            categories().save();
        ui.log.clear();
        categories().exitButton();
        EXPECT_EQ(tree().rowCount() > 0, c.rebuilt) << c.autoRefresh << c.save;
        EXPECT_EQ(ui.log.last(), QStringLiteral("hide: category"));
    }
    state.autoRefresh = 1;
    openExisting(QStringLiteral("Old"));
    categories().save();
    ui.log.clear();
    // Through the menu's exit, even after a save with autoRefresh on, only the hide is logged.
    categories().exitMenu();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("hide: category")});
}

// Every kind of edit counts as typing the user could lose: a field, a held colour, an order field.
TEST_F(CategoryEditorTest, LeavingWithChangesAsksWhetherToSaveThem)
{
    using Answer = Interaction::Answer;
    // ask3 is the three-way Yes/No/Cancel question. Each case reopens Vases, so no edit carries
    // into the next.
    const QString question = QStringLiteral("ask3: Save the changes to CATEGORY INFO?");
    const QString hidden = QStringLiteral("hide: category");
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("Bowls"), QStringLiteral("NONE"));
    state.autoRefresh = 0;
    const struct
    {
        const char* name;
        std::function<void()> edit;
        std::optional<Answer> answer;
        QStringList log;
    } cases[] = {
        {"unchanged", [] {}, std::nullopt, {hidden}},
        {"a colour, Yes",
            [&] {
                setAnswers(colors.answers, {QStringLiteral("#0000FF")});
                categories().chooseColor(1);
            },
            Answer::Yes, {question, categorySaved, hidden}},
        {"an order field, No", [&] { categories().setOrderFieldSelected(1, true); }, Answer::No, {question, hidden}},
        {"a name, Cancel", [&] { type(CategoryField::Name, QStringLiteral("Urns")); }, Answer::Cancel, {question}},
        {"a taken name, Yes", [&] { type(CategoryField::Name, QStringLiteral("Bowls")); }, Answer::Yes,
            {question, "info: Category already Exists!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openExisting(QStringLiteral("Vases"));
        c.edit();
        if (c.answer)
            ui.threeWayAnswers.enqueue(*c.answer);
        ui.log.clear();
        categories().exitButton();
        EXPECT_EQ(ui.log, c.log);
        // Where the dialog stayed open, the typed change must still be pending, so that leaving
        // again asks again.
        if (c.log.last() != hidden) {
            EXPECT_TRUE(categories().hasChanges()) << "the typing is still there";
        }
    }
    // Only the "a colour, Yes" case saved, so button 1's colour is stored, while the order field
    // answered No left "fields" empty.
    EXPECT_EQ(stored(QStringLiteral("Vases")).text(QStringLiteral("foreground  color")), QStringLiteral("#0000FF"));
    EXPECT_EQ(stored(QStringLiteral("Vases")).text(QStringLiteral("fields")), QString()) << "No stored nothing";
}

// A save and the rebuild on leaving keep the rows the user had open and the selected row.
TEST_F(CategoryEditorTest, TheTreeKeepsItsOpenRowsAndSelectionAcrossTheRebuildAfterASave)
{
    addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
    addCategory(QStringLiteral("Tall"), QStringLiteral("Vases"));
    addCategory(QStringLiteral("Bowls"), QStringLiteral("NONE"));
    addItem(QStringLiteral("T-1"), QStringLiteral("Tall"), QStringLiteral("Slim"));
    state.autoRefresh = 1;
    refresh();
    // Rows are expanded and selected by their text. The checks below look them up by text again,
    // because the rename shifts every row's index.
    tree().setExpanded(tree().findText(QStringLiteral("Vases")), true);
    tree().setExpanded(tree().findText(QStringLiteral("Tall")), true);
    tree().selectRow(tree().findText(QStringLiteral("T-1 - Slim")));

    openExisting(QStringLiteral("Bowls"));
    // The renamed category sorts first, so it sits at row 1 with "HOME PAGE" at row 0. Open rows
    // and the selection are expected to follow their text, not their old positions.
    type(CategoryField::Name, QStringLiteral("Aardvarks")); // sorts first: every row moves down
    categories().save();
    categories().exitButton();
    ASSERT_EQ(tree().findText(QStringLiteral("Aardvarks")), 1) << "rebuilt";
    for (const char* open : {"HOME PAGE", "Vases", "Tall"})
        EXPECT_TRUE(tree().isExpanded(tree().findText(QLatin1String(open)))) << open;
    EXPECT_FALSE(tree().isExpanded(tree().findText(QStringLiteral("Aardvarks"))));
    EXPECT_EQ(tree().selectedRow(), tree().findText(QStringLiteral("T-1 - Slim")));

    // A row that is gone takes its selection with it.
    db().run(QStringLiteral("DELETE FROM \"Items\""));
    refresh();
    EXPECT_EQ(tree().selectedRow(), -1);
    EXPECT_TRUE(tree().isExpanded(tree().findText(QStringLiteral("Tall"))));
}

TEST_F(CategoryEditorTest, AFailedWriteIsReportedWithTheEnginesReason)
{
    openNew();
    type(CategoryField::Name, QStringLiteral("Vases"));
    db().run(QStringLiteral("PRAGMA query_only = ON"));
    categories().save();
    ASSERT_EQ(ui.log.size(), 1);
    // One message is expected: a fixed first line, then a newline and the engine's reason. Mode
    // and treeChanged are left as before the save.
    EXPECT_TRUE(ui.log.first().startsWith(QStringLiteral("info: The category could not be saved!\n")));
    EXPECT_EQ(categories().mode(), EditorMode::New);
    EXPECT_FALSE(state.treeChanged);
}

} // namespace

/*
 * Exercises the item editor on the same fixture, with Vases and Bowls categories already stored.
 * Stored items are opened by tree row: openExisting refreshes the tree and finds the leaf row
 * whose item number matches. Keystrokes go through editText, which the number tests expect never
 * to log anything. Checks are reported by fieldLeft and update, and setText fills fields directly.
 * Tests cover the order of required-field checks, stored column values and types, number parsing,
 * ship-class limits, markup proposals, picture loading, browsing, deletion and the exit prompt.
 */
#include "EditorFixture.h"
#include "support/TestFiles.h"

#include <QImage>

namespace {

// Compared verbatim against the log, like the numeric refusal below, so both texts must match the
// editor's wording.
const QString saved = QStringLiteral("info: Item Saved!");
const QString mustBeNumeric = QStringLiteral("info: Must be Numeric");

class ItemEditorTest : public EditorTest
{
protected:
    ItemEditorTest()
    {
        addCategory(QStringLiteral("Vases"), QStringLiteral("NONE"));
        addCategory(QStringLiteral("Bowls"), QStringLiteral("NONE"));
    }

    void openNew(const QString& category = QStringLiteral("Vases"))
    {
        items().openNew(category);
        ui.log.clear();
    }
    // Opens the stored item through its tree row.
    void openExisting(const QString& number)
    {
        // Refreshes first so items added since the last build have rows. If several leaves match,
        // the last one is kept.
        refresh();
        int row = -1;
        for (int i = 0; i < tree().rowCount(); ++i) {
            if (tree().isLeaf(i) && tree().rowItemNumber(i) == number)
                row = i;
        }
        ASSERT_GE(row, 0) << number.toStdString();
        ui.log.clear();
        items().openExisting(row);
    }
    void type(ItemField field, const QString& text) { items().editText(field, text); }
    // These are the three fields checked before the category, so together with the default
    // category they are enough for update to save.
    void fillRequired(const QString& number = QStringLiteral("V-1"))
    {
        items().setText(ItemField::Number, number);
        items().setText(ItemField::Name, QStringLiteral("Blue vase"));
        items().setText(ItemField::Description, QStringLiteral("A vase."));
    }
    Record stored(const QString& number)
    {
        const QList<Record> rows = itemsNumbered(number);
        EXPECT_EQ(rows.size(), 1) << number.toStdString();
        return rows.value(0);
    }
};

TEST_F(ItemEditorTest, UpdateChecksTheRequiredFieldsInOrder)
{
    // An empty category is passed and the field is also cleared, so update reaches the category
    // check last.
    openNew(QString());
    items().setText(ItemField::Category, QString());
    const struct
    {
        ItemField fill;
        const char* message;
        ItemField focus;
    } steps[] = {
        {ItemField::Number, "info: You must Supply an Item #", ItemField::Number},
        {ItemField::Name, "info: You must Supply an Item Name", ItemField::Name},
        {ItemField::Description, "info: You must Supply an Item Description", ItemField::Description},
        {ItemField::Category, "info: You must Supply a Category", ItemField::Category},
    };
    // Each round expects exactly one message for the first empty field, with focus requested on
    // it. Filling that field with "x" then moves the next update to the following check.
    for (const auto& step : steps) {
        ui.log.clear();
        items().update();
        EXPECT_EQ(ui.log, QStringList {QLatin1String(step.message)});
        EXPECT_EQ(items().takeFocusRequest(), step.focus);
        items().setText(step.fill, QStringLiteral("x"));
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 0);
}

TEST_F(ItemEditorTest, ANewItemStoresEveryFieldWithItsTimeStamp)
{
    openNew();
    // The number contains a space, and ship class " 4" carries a leading space. Both are expected
    // to be accepted and stored.
    fillRequired(QStringLiteral("V 1"));
    const QList<std::pair<ItemField, const char*>> texts
        = {{ItemField::Weight, "1.5"}, {ItemField::Size, "3"}, {ItemField::ShipClass, " 4"},
            {ItemField::Supplier, "O'Brien's"}, {ItemField::Cost, "10"}, {ItemField::Markup, "0.5"},
            {ItemField::SalePrice, "15"}, {ItemField::Retail, "19.99"}, {ItemField::StyleSheet, "/s/item.sty"}};
    for (const auto& [field, text] : texts)
        type(field, QLatin1String(text));
    for (int n = 0; n < userFieldCount; ++n)
        items().setUserField(n, QStringLiteral("user %1").arg(n + 1));
    setAnswers(images.answers, {QStringLiteral("vase.jpg")});
    items().browseImage();
    items().update();

    EXPECT_EQ(ui.log, QStringList {saved});
    EXPECT_TRUE(state.treeChanged);
    EXPECT_EQ(items().mode(), EditorMode::Existing);
    const Record r = stored(QStringLiteral("V 1"));
    EXPECT_EQ(items().editedRecord(), r.rowid);
    // Values are compared as QVariants, so types matter: weight 1.5 and size 3.0 as doubles, ship
    // class as the integer 4. The last-modified date and time are compared against fixed strings.
    const QList<std::pair<const char*, QVariant>> expected = {{"category", "Vases"}, {"item name", "Blue vase"},
        {"item description", "A vase."}, {"weight", 1.5}, {"size", 3.0}, {"ship class", 4}, {"supplier", "O'Brien's"},
        {"cost", 10.0}, {"markup", 0.5}, {"sale price", 15.0}, {"retail", 19.99}, {"style sheet", "/s/item.sty"},
        {"image", "vase.jpg"}, {"last modified date", "2024-03-09"}, {"last modified time", "14:05:07"},
        {"UDF1", "user 1"}, {"UDF5", "user 5"}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(r.value(QLatin1String(field)), value) << field;
}

TEST_F(ItemEditorTest, AnItemNumberTakenAlreadyIsRefusedAndTheDialogKeepsItsValues)
{
    addItem(QStringLiteral("V-1"), QStringLiteral("Bowls"), QStringLiteral("Bowl"));
    openNew();
    // Item numbers are compared without regard to case: "v-1" is refused against "V-1". Mode stays
    // New, the typed name is kept, and the stored Bowl row is untouched.
    fillRequired(QStringLiteral("v-1"));
    items().update();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("info: Item # already Exists!")});
    EXPECT_EQ(items().mode(), EditorMode::New);
    EXPECT_EQ(items().text(ItemField::Name), QStringLiteral("Blue vase"));
    EXPECT_EQ(stored(QStringLiteral("V-1")).text(QStringLiteral("item name")), QStringLiteral("Bowl"));
    EXPECT_FALSE(state.treeChanged);
}

TEST_F(ItemEditorTest, SavingANewItemTwiceLeavesOneItemWithTheSecondName)
{
    openNew();
    fillRequired();
    // The first update switches the dialog to Existing, so the second update rewrites that row and
    // the count stays 1.
    items().update();
    items().setText(ItemField::Name, QStringLiteral("Green vase"));
    items().update();
    EXPECT_EQ(ui.log, (QStringList {saved, saved}));
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 1);
    EXPECT_EQ(stored(QStringLiteral("V-1")).text(QStringLiteral("item name")), QStringLiteral("Green vase"));
}

TEST_F(ItemEditorTest, ChangingTheNumberOfAStoredItemRenamesItInPlace)
{
    // "category image" is never set through the dialog here, and it is expected to survive the
    // number change, so the change updates the stored row in place.
    addItem(QStringLiteral("V-1"), QStringLiteral("Vases"), QStringLiteral("Vase"),
        {{QStringLiteral("item description"), "Tall"}, {QStringLiteral("category image"), "kept.jpg"}});
    openExisting(QStringLiteral("V-1"));
    items().setText(ItemField::Number, QStringLiteral("V-2"));
    items().update();
    EXPECT_TRUE(itemsNumbered(QStringLiteral("V-1")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("V-2")).text(QStringLiteral("category image")), QStringLiteral("kept.jpg"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("Items")), 1);
}

// Numbers are taken as users write them: a price may carry its currency sign, the markup a "%". What is no
// number is refused when the item is saved, and nothing is stored then.
TEST_F(ItemEditorTest, NumberFieldsStoreWhatTheUserMeantAndRefuseTheRest)
{
    addItem(QStringLiteral("V-1"), QStringLiteral("Vases"), QStringLiteral("Vase"),
        {{QStringLiteral("item description"), "Tall"}, {QStringLiteral("cost"), 5.0}, {QStringLiteral("retail"), 9.0},
            {QStringLiteral("markup"), 2.0}});
    openExisting(QStringLiteral("V-1"));
    // A stored 5.0 is shown as "5", without a decimal part.
    EXPECT_EQ(items().text(ItemField::Cost), QStringLiteral("5"));
    type(ItemField::Cost, QStringLiteral("abc"));
    type(ItemField::Retail, QString());
    ui.log.clear();
    // "abc" in Cost stops the whole update before anything is written, so the emptied retail still
    // holds 9.0 in the table.
    items().update();
    EXPECT_EQ(ui.log, QStringList {mustBeNumeric});
    EXPECT_EQ(items().takeFocusRequest(), ItemField::Cost);
    EXPECT_EQ(items().text(ItemField::Cost), QStringLiteral("abc")) << "the typing stays to be corrected";
    EXPECT_EQ(stored(QStringLiteral("V-1")).value(QStringLiteral("retail")), QVariant(9.0)) << "nothing stored";

    type(ItemField::Cost, QStringLiteral("$ 12.50"));
    type(ItemField::SalePrice, QStringLiteral("€20"));
    type(ItemField::Markup, QStringLiteral("60%"));
    type(ItemField::Weight, QStringLiteral(" 1.5 "));
    ui.log.clear();
    // "$ 12.50" gives 12.5, "€20" gives 20, "60%" gives 0.6 and " 1.5 " is trimmed to 1.5. The
    // emptied retail is now written as null.
    items().update();
    EXPECT_EQ(ui.log, QStringList {saved});
    const Record r = stored(QStringLiteral("V-1"));
    EXPECT_EQ(r.value(QStringLiteral("cost")), QVariant(12.5));
    EXPECT_EQ(r.value(QStringLiteral("sale price")), QVariant(20.0));
    EXPECT_EQ(r.value(QStringLiteral("markup")), QVariant(0.6));
    EXPECT_EQ(r.value(QStringLiteral("weight")), QVariant(1.5));
    EXPECT_TRUE(r.value(QStringLiteral("retail")).isNull()) << "an emptied number is cleared";
}

TEST_F(ItemEditorTest, NumbersAreCheckedWhenTheFieldIsLeftNotAtEveryKey)
{
    openNew();
    // Discards the focus request left by opening, so the first case's focus check starts clean.
    items().takeFocusRequest();
    const struct
    {
        ItemField field;
        const char* typed;
        QStringList messages;
    } cases[] = {
        {ItemField::Cost, "12.5", {}},
        {ItemField::Cost, "$12.50", {}},
        {ItemField::Cost, "12x", {mustBeNumeric}},
        {ItemField::SalePrice, "$", {mustBeNumeric}},
        {ItemField::SalePrice, "-", {mustBeNumeric}},
        {ItemField::Retail, "", {}},
        {ItemField::Weight, "2a", {mustBeNumeric}},
        {ItemField::Weight, "$2", {mustBeNumeric}},
        {ItemField::Size, "4.", {}},
        {ItemField::Markup, "zz", {mustBeNumeric}},
        {ItemField::Markup, "25 %", {}},
        {ItemField::ShipClass, "11", {"info: Must supply a ship class between 1 and 10!"}},
        {ItemField::ShipClass, "0", {"info: Must supply a ship class between 1 and 10!"}},
        {ItemField::ShipClass, "", {"info: Must supply a numeric ship class!"}},
        {ItemField::ShipClass, "two", {"info: Must supply a numeric ship class!"}},
        {ItemField::ShipClass, "2.5", {}},
        {ItemField::ShipClass, " 10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.log.clear();
        // Typing on its way to a number ("$", "1", "-") is never interrupted.
        for (qsizetype n = 1; n <= qsizetype(qstrlen(c.typed)); ++n)
            type(c.field, QString::fromUtf8(c.typed, n));
        // Every prefix of the text is typed first, for example "1", "2", "x" for "12x". None of
        // them may log a message before the field is left.
        type(c.field, QLatin1String(c.typed));
        EXPECT_TRUE(ui.log.isEmpty());
        items().fieldLeft(c.field);
        EXPECT_EQ(ui.log, c.messages);
        EXPECT_EQ(items().text(c.field), QLatin1String(c.typed)) << "what was typed stays";
        // Focus is requested on the field only when a message was shown, and std::nullopt is
        // expected otherwise.
        EXPECT_EQ(items().takeFocusRequest(), c.messages.isEmpty() ? std::nullopt : std::optional(c.field));
        // Leaves the field holding a number before the next case types into it.
        type(c.field, QStringLiteral("1"));
    }
}

TEST_F(ItemEditorTest, MarkupProposesTheSalePriceWhenTheFieldIsLeft)
{
    openNew();
    const struct
    {
        const char* cost;
        const char* markup;
        QStringList messages;
        const char* salePrice;
    } cases[] = {
        {"19.99", "0.25", {}, "24.9875"},
        {"20", "0.5", {}, "30"},
        {"20", "50", {}, "1020"},
        {"$20", "50%", {}, "30"},
        {"", "0.5", {}, "7"}, // no cost: the sale price stays
        {"20", "", {}, "7"},
        {"20", "half", {mustBeNumeric}, "7"},
        {"abc", "2", {}, "7"},
    };
    for (const auto& c : cases) {
        items().setText(ItemField::SalePrice, QStringLiteral("7"));
        items().setText(ItemField::Cost, QLatin1String(c.cost));
        items().setText(ItemField::Markup, QLatin1String(c.markup));
        ui.log.clear();
        items().fieldLeft(ItemField::Markup);
        EXPECT_EQ(ui.log, c.messages) << c.cost << " " << c.markup;
        EXPECT_EQ(items().text(ItemField::SalePrice), QLatin1String(c.salePrice)) << c.cost << " " << c.markup;
    }
    // Leaving the cost afterwards proposes nothing.
    type(ItemField::Cost, QStringLiteral("30"));
    items().fieldLeft(ItemField::Cost);
    EXPECT_EQ(items().text(ItemField::SalePrice), QStringLiteral("7"));
}

TEST_F(ItemEditorTest, AStoredShipClassOutsideTheRangeIsReportedAndShownAsOne)
{
    const struct
    {
        QVariant stored;
        QStringList messages;
        const char* shown;
    } cases[] = {
        {12, {"info: Must supply a ship class between 1 and 10!"}, "1"},
        {QVariant(), {}, "1"},
        {3, {}, "3"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString number = QStringLiteral("S-%1").arg(++n);
        addItem(number, QStringLiteral("Vases"), QStringLiteral("Thing"), {{QStringLiteral("ship class"), c.stored}});
        openExisting(number);
        EXPECT_EQ(ui.messages(), c.messages) << number.toStdString();
        EXPECT_EQ(items().text(ItemField::ShipClass), QLatin1String(c.shown));
    }
}

TEST_F(ItemEditorTest, OpeningLoadsTheRecordAndANewItemStartsEmpty)
{
    addItem(QStringLiteral("V-1"), QStringLiteral("Vases"), QStringLiteral("Vase"),
        {{QStringLiteral("UDF3"), "gift"}, {QStringLiteral("weight"), 2.25}, {QStringLiteral("sound file"), "s.wav"}});
    state.treeChanged = true;
    // Opening an item logs only the show, clears treeChanged and asks for focus on the number.
    // UDF3 appears as user field 2, since user fields count from zero.
    openExisting(QStringLiteral("V-1"));
    EXPECT_FALSE(state.treeChanged);
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("show: item")});
    EXPECT_EQ(items().userField(2), QStringLiteral("gift"));
    EXPECT_EQ(items().text(ItemField::Weight), QStringLiteral("2.25"));
    EXPECT_EQ(items().text(ItemField::SoundFile), QStringLiteral("s.wav"));
    EXPECT_EQ(items().takeFocusRequest(), ItemField::Number);

    // A new item under "HOME PAGE" starts with empty fields, ship class "1" and category "NONE".
    openNew(QStringLiteral("HOME PAGE"));
    for (int n = 0; n < userFieldCount; ++n)
        EXPECT_EQ(items().userField(n), QString());
    EXPECT_EQ(items().text(ItemField::Number), QString());
    EXPECT_EQ(items().text(ItemField::Weight), QString());
    EXPECT_EQ(items().text(ItemField::ShipClass), QStringLiteral("1"));
    EXPECT_EQ(items().text(ItemField::Category), QStringLiteral("NONE"));
    EXPECT_EQ(items().mode(), EditorMode::New);
}

TEST_F(ItemEditorTest, AnItemSavedUnderNoneIsShownOutsideTheCatalogue)
{
    // An item saved from "HOME PAGE" is stored under "NONE" and must appear exactly once, directly
    // after the tree's outside row.
    openNew(QStringLiteral("HOME PAGE"));
    fillRequired();
    items().update();
    EXPECT_EQ(stored(QStringLiteral("V-1")).text(QStringLiteral("category")), QStringLiteral("NONE"));
    refresh();
    const int outside = tree().outsideRow();
    ASSERT_GT(outside, 0);
    QList<int> rows;
    for (int i = 0; i < tree().rowCount(); ++i) {
        if (tree().isLeaf(i) && tree().rowItemNumber(i) == QStringLiteral("V-1"))
            rows << i;
    }
    EXPECT_EQ(rows, QList<int> {outside + 1});
}

TEST_F(ItemEditorTest, ThePictureFollowsThePreviewRule)
{
    // The JPEG is 40×30 and is expected to be shown at that size in Format_Indexed8. A GIF is
    // shown as the nogifs.jpg picture, and a missing file as a null image.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(state.paths.localImagePath + QStringLiteral("red.jpg")));
    ASSERT_TRUE(writeBytes(state.paths.localImagePath + QStringLiteral("red.gif"), "GIF89a"));
    addItem(
        QStringLiteral("J"), QStringLiteral("Vases"), QStringLiteral("Thing"), {{QStringLiteral("image"), "red.jpg"}});
    addItem(
        QStringLiteral("G"), QStringLiteral("Vases"), QStringLiteral("Thing"), {{QStringLiteral("image"), "red.gif"}});
    addItem(
        QStringLiteral("M"), QStringLiteral("Vases"), QStringLiteral("Thing"), {{QStringLiteral("image"), "gone.jpg"}});
    const QImage noGif(home.file(QStringLiteral("nogifs.jpg")));
    ASSERT_FALSE(noGif.isNull());

    openExisting(QStringLiteral("J"));
    EXPECT_EQ(items().picture().size(), QSize(40, 30));
    EXPECT_EQ(items().picture().format(), QImage::Format_Indexed8);
    openExisting(QStringLiteral("G"));
    EXPECT_EQ(items().picture().size(), noGif.size());
    openExisting(QStringLiteral("M"));
    EXPECT_TRUE(items().picture().isNull());

    setAnswers(images.answers, {QStringLiteral("red.jpg")});
    items().browseImage();
    EXPECT_EQ(items().text(ItemField::Image), QStringLiteral("red.jpg"));
    EXPECT_EQ(items().picture().size(), QSize(40, 30));
    // The image chooser opens with the item's current name, "gone.jpg". Choosing red.jpg updates
    // both the field and the picture.
    EXPECT_EQ(images.opened, QStringList {QStringLiteral("gone.jpg")});
}

TEST_F(ItemEditorTest, StyleSheetAndSoundBrowse)
{
    const QString sheet = home.file(QStringLiteral("styles/items/plain.sty"));
    ASSERT_TRUE(writeBytes(sheet, "no pictures"));
    const QString sound = home.file(QStringLiteral("sounds/ding.wav"));
    ASSERT_TRUE(writeBytes(sound, "RIFF"));
    openNew();
    setAnswers(ui.fileAnswers, {sheet, sound});
    // The two yes/no answers are queued for the browses. The sound is copied into the local image
    // folder and the field keeps only its file name.
    setAnswers(ui.answers, {true, true});
    items().browseStyleSheet();
    items().browseSoundFile();
    EXPECT_EQ(items().text(ItemField::StyleSheet), sheet);
    EXPECT_EQ(items().text(ItemField::SoundFile), QStringLiteral("ding.wav"));
    EXPECT_TRUE(QFile::exists(state.paths.localImagePath + QStringLiteral("ding.wav")));
    EXPECT_EQ(ui.log.first(),
        QStringLiteral("chooseFile: ") + home.file(QStringLiteral("styles/items/")) + " [Style Sheets (*.sty)|*.sty]");
}

TEST_F(ItemEditorTest, DeleteAndExit)
{
    addItem(QStringLiteral("V-1"), QStringLiteral("Vases"));
    refresh();
    const int row = tree().findText(QStringLiteral("V-1 - Thing"));
    // With autoRefresh at 0, the deleted item's row stays in the tree at the same index, so a
    // second delete by that row finds no item.
    state.autoRefresh = 0;
    ui.log.clear();
    setAnswers(ui.answers, {true});
    items().deleteItem(row);
    EXPECT_EQ(ui.log, (QStringList {"ask: Are You Sure ?", "info: Item Deleted!"}));
    EXPECT_TRUE(state.treeChanged);
    EXPECT_EQ(tree().findText(QStringLiteral("V-1 - Thing")), row);

    ui.log.clear();
    setAnswers(ui.answers, {true});
    items().deleteItem(row);
    EXPECT_EQ(ui.log, (QStringList {"ask: Are You Sure ?", "info: Item Does not Exist!"}));

    state.autoRefresh = 1;
    openNew();
    fillRequired();
    items().update();
    ui.log.clear();
    items().exitButton();
    // After a save with autoRefresh on, the exit button logs "page: 0" before the hide. The menu's
    // exit logs only the hide.
    EXPECT_EQ(ui.log, (QStringList {"page: 0", "hide: item"}));
    ui.log.clear();
    items().exitMenu();
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("hide: item")});
}

// Leaving with typed changes asks the settings pages' question; the answer saves, drops or stays.
TEST_F(ItemEditorTest, LeavingWithTypedChangesAsksWhetherToSaveThem)
{
    using Answer = Interaction::Answer;
    const QString question = QStringLiteral("ask3: Save the changes to ITEM INFO?");
    const QString hidden = QStringLiteral("hide: item");
    const struct
    {
        const char* name;
        bool edited;
        bool saveRefused; // the description is emptied too
        std::optional<Answer> answer;
        QStringList log;
        const char* storedName;
    } cases[] = {
        {"nothing typed: no question", false, false, std::nullopt, {hidden}, "Vase"},
        {"Yes with a refused save stays", true, true, Answer::Yes,
            {question, "info: You must Supply an Item Description"}, "Vase"},
        {"No leaves without saving", true, false, Answer::No, {question, hidden}, "Vase"},
        {"Cancel stays with the typing", true, false, Answer::Cancel, {question}, "Vase"},
        {"Yes saves as UPDATE does", true, false, Answer::Yes, {question, saved, hidden}, "Jug"},
    };
    state.autoRefresh = 0;
    addItem(QStringLiteral("V-1"), QStringLiteral("Vases"), QStringLiteral("Vase"),
        {{QStringLiteral("item description"), "Tall"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openExisting(QStringLiteral("V-1"));
        if (c.edited)
            type(ItemField::Name, QStringLiteral("Jug"));
        if (c.saveRefused)
            items().setText(ItemField::Description, QString());
        if (c.answer)
            ui.threeWayAnswers.enqueue(*c.answer);
        ui.log.clear();
        items().exitButton();
        EXPECT_EQ(ui.log, c.log);
        EXPECT_EQ(stored(QStringLiteral("V-1")).text(QStringLiteral("item name")), QLatin1String(c.storedName));
        // Cancel keeps the typed name in the dialog.
        if (c.answer == Answer::Cancel) {
            EXPECT_EQ(items().text(ItemField::Name), QStringLiteral("Jug"));
        }
    }
    // A text box gives stored line ends back as "\n": that is no change to ask about.
    addItem(QStringLiteral("V-2"), QStringLiteral("Vases"), QStringLiteral("Jar"),
        {{QStringLiteral("item description"), "Two\r\nlines"}});
    openExisting(QStringLiteral("V-2"));
    // The stored "\r\n" comes back from the text box as "\n". Typing the same text is not a
    // change, so exit hides without asking.
    type(ItemField::Description, QStringLiteral("Two\nlines"));
    ui.log.clear();
    items().exitButton();
    EXPECT_EQ(ui.log, QStringList {hidden});

    // The menu's Exit (and so closing the window) asks the same.
    openExisting(QStringLiteral("V-1"));
    // A user field counts as a change too, and the menu's exit asks the same question.
    items().setUserField(2, QStringLiteral("typed"));
    ui.log.clear();
    items().exitMenu();
    EXPECT_EQ(ui.log, QStringList {question});
}

TEST_F(ItemEditorTest, RowsPastTheOldTableSizeStillFindTheirItem)
{
    // The 2100 items are added in one transaction. The padded number format gives "N0000" to
    // "N2099".
    db().transaction([&] {
        for (int i = 0; i < 2100; ++i)
            addItem(QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Vases"));
    });
    refresh();
    const int row = tree().findText(QStringLiteral("N2099 - Thing"));
    // The item's row lies beyond index 2000, and opening it must still load "N2099".
    ASSERT_GT(row, 2000);
    ui.log.clear();
    items().openExisting(row);
    EXPECT_EQ(ui.log, QStringList {QStringLiteral("show: item")});
    EXPECT_EQ(items().text(ItemField::Number), QStringLiteral("N2099"));
}

} // namespace

/*
 * Keeps the item dialog's texts in arrays indexed by ItemField, and loads them from a stored Items
 * row or prepares them for a new item. update validates the texts, builds a column-to-value map
 * and writes it through the catalogue. A copy of the texts taken at load or save time lets
 * hasChanges and settleChanges detect unsaved edits on exit. Checks that refuse a text record the
 * field in m_focus, which the dialog collects once through takeFocusRequest. Opening clears
 * treeChanged, and a save sets it, so leaving rebuilds the tree only after a real change.
 */
#include "editor/ItemEditor.h"

#include "editor/CatalogTree.h"
#include "editor/EditorBrowse.h"
#include "editor/EditorSteps.h"
#include "editor/NumberText.h"
#include "images/PreviewImage.h"
#include "session/AppState.h"
#include "session/ImageChooser.h"
#include "session/Interaction.h"
#include "session/SessionEvents.h"
#include "session/SnapshotRule.h"
#include "settings/UnsavedEdits.h"
#include "store/Tables.h"
#include "text/DecimalNumber.h"

namespace {

const QString itemsTable = QStringLiteral("Items");
const QString numberField = QStringLiteral("item number");
const QString mustBeNumeric = QStringLiteral("Must be Numeric");

// fieldName indexes this array by the integer value of ItemField, so the order must match the enum
// exactly and the count must equal itemFieldCount.
constexpr std::array<const char*, itemFieldCount> itemFieldNames {"item number", "item name", "item description",
    "category", "weight", "size", "ship class", "supplier", "cost", "markup", "sale price", "retail", "style sheet",
    "sound file", "image"};

constexpr std::array<const char*, userFieldCount> userFieldNames {"UDF1", "UDF2", "UDF3", "UDF4", "UDF5"};

const char* fieldName(ItemField field)
{
    return itemFieldNames[std::size_t(field)];
}

std::optional<Record> storedItem(const AppState& state, const QString& number)
{
    return seekRow(state, itemsTable, numberField, number);
}

// The fields that hold numbers, in the order the dialog shows them, and what may be typed around the number.
constexpr std::array<std::pair<ItemField, NumberKind>, 6> numberFields {{
    {ItemField::SalePrice, NumberKind::Amount}, {ItemField::Retail, NumberKind::Amount},
    {ItemField::Weight, NumberKind::Plain}, {ItemField::Size, NumberKind::Plain}, {ItemField::Cost, NumberKind::Amount},
    {ItemField::Markup, NumberKind::Rate}, // "Markup %:": 50% is the factor 0.5
}};

// Fields outside numberFields give nothing, and checkNumber then accepts any text in them.
std::optional<NumberKind> numberKind(ItemField field)
{
    for (const auto& [f, kind] : numberFields) {
        if (f == field)
            return kind;
    }
    return std::nullopt;
}

// What a number field stores for its text: nothing for an empty text (the field is cleared), else the number;
// the checks have refused any other text before.
QVariant numberToStore(const QString& text, NumberKind kind)
{
    // Blank or whitespace-only text stores a null value, which clears the column instead of
    // storing zero.
    if (text.trimmed().isEmpty())
        return QVariant();
    if (const std::optional<double> number = typedNumber(text, kind))
        return *number;
    return QVariant();
}

} // namespace

ItemEditor::ItemEditor(SessionContext context, const CatalogTree& tree, ImageChooser& images)
    : m_context(std::move(context))
    , m_tree(tree)
    , m_images(images)
{ }

void ItemEditor::clearAll()
{
    for (QString& text : m_texts)
        text.clear();
    for (QString& text : m_userFields)
        text.clear();
    m_categoryImage.clear();
    // A cleared dialog shows ship class "1" rather than an empty text, so a new item passes
    // checkShipClass unless the user changes it.
    setText(ItemField::ShipClass, QStringLiteral("1"));
    m_picture = QImage();
    m_focus.reset();
}

void ItemEditor::show()
{
    // The lists are refilled before itemEditorOpened is emitted, so the dialog opens with a
    // current category list. The focus goes to the number field for the dialog to take.
    Q_EMIT m_context.events.parentListsNeedRefill(); // fresh at every opening, as for the category editor
    m_focus = ItemField::Number;
    Q_EMIT m_context.events.itemEditorOpened();
}

void ItemEditor::openNew(const QString& categoryName)
{
    // Cleared on every opening, so only a save made during this visit makes leaving rebuild the
    // tree.
    m_context.state.treeChanged = false;
    clearAll();
    m_mode = EditorMode::New;
    // The home row maps to the category "NONE". keepAsSaved runs after this preset, so the preset
    // category does not count as an unsaved change.
    setText(ItemField::Category, categoryName == homeRowText ? QStringLiteral("NONE") : categoryName);
    keepAsSaved();
    show();
}

void ItemEditor::openExisting(int rowIndex)
{
    AppState& state = m_context.state;
    state.treeChanged = false;
    m_mode = EditorMode::Existing;
    const std::optional<Record> row = storedItem(state, m_tree.rowItemNumber(rowIndex));
    // When no row is found, the user is told and the dialog is not shown.
    if (!row) {
        m_context.ui.info(QStringLiteral("Item Cannot be found, may have been Deleted!"));
        return;
    }
    // The rowid is kept so that update writes to this same row even if the item number text is
    // edited.
    m_editedRecord = row->rowid;
    clearAll();
    for (int i = 0; i < itemFieldCount; ++i) {
        const auto field = ItemField(i);
        const QString stored = row->text(QLatin1String(fieldName(field)));
        // An empty stored ship class keeps the "1" that clearAll set.
        if (field != ItemField::ShipClass || !stored.isEmpty())
            setText(field, stored);
    }
    for (int n = 0; n < userFieldCount; ++n)
        m_userFields[std::size_t(n)] = row->text(QLatin1String(userFieldNames[std::size_t(n)]));
    m_categoryImage = row->text(QStringLiteral("category image"));
    // This runs before keepAsSaved, so a class reset to "1" counts as the saved value and does not
    // trigger the unsaved-changes prompt.
    resetBadShipClass();
    showPicture();
    keepAsSaved();
    show();
}

void ItemEditor::update()
{
    AppState& state = m_context.state;
    Interaction& ui = m_context.ui;
    const struct
    {
        ItemField field;
        const char* message;
    } required[] = {
        {ItemField::Number, "You must Supply an Item #"},
        {ItemField::Name, "You must Supply an Item Name"},
        {ItemField::Description, "You must Supply an Item Description"},
        {ItemField::Category, "You must Supply a Category"},
    };
    // Only the first empty field, in this order, is reported and given the focus. The test is
    // isEmpty, so a text of spaces passes.
    for (const auto& r : required) {
        if (text(r.field).isEmpty()) {
            ui.info(QLatin1String(r.message));
            m_focus = r.field;
            return;
        }
    }
    // A number refused is not stored as anything: the user sees the text and corrects it.
    for (const auto& [field, kind] : numberFields) {
        if (!checkNumber(field))
            return;
    }
    if (!checkShipClass())
        return;
    if (!state.catalogDb) {
        ui.info(QStringLiteral("The item could not be saved!\nNo catalog is open."));
        return;
    }

    QVariantMap values;
    for (ItemField field : {ItemField::Number, ItemField::Category, ItemField::Name, ItemField::Description,
             ItemField::SoundFile, ItemField::Image, ItemField::Supplier, ItemField::StyleSheet})
        values.insert(QLatin1String(fieldName(field)), text(field));
    for (const auto& [field, kind] : numberFields)
        values.insert(QLatin1String(fieldName(field)), numberToStore(text(field), kind));
    // The class is a small whole number; the check keeps its text a number from 1 to 10.
    if (const std::optional<double> shipClass = decimalNumber(text(ItemField::ShipClass))) {
        if (const std::optional<qint32> whole = roundToInt32(*shipClass))
            values.insert(QLatin1String(fieldName(ItemField::ShipClass)), *whole);
    }
    values.insert(QStringLiteral("category image"), m_categoryImage);
    // Uses the injectable clock. The date is stored in ISO form and the time as 24-hour HH:mm:ss.
    const QDateTime stamp = now();
    values.insert(QStringLiteral("last modified date"), stamp.date().toString(Qt::ISODate));
    values.insert(QStringLiteral("last modified time"), stamp.time().toString(QStringLiteral("HH:mm:ss")));
    for (int n = 0; n < userFieldCount; ++n)
        values.insert(QLatin1String(userFieldNames[std::size_t(n)]), m_userFields[std::size_t(n)]);

    // The daily snapshot is taken before any write, so it holds the catalogue as it was before
    // this save.
    snapshotDaily(state);
    qint64 record = 0;
    try {
        // An existing item with a known rowid is saved over that row. Otherwise a new row is added
        // and its rowid is returned.
        if (m_mode == EditorMode::Existing && m_editedRecord) {
            record = *m_editedRecord;
            saveRow(*state.catalogDb, itemsTable, record, values);
        } else {
            record = addRow(*state.catalogDb, itemsTable, values);
        }
    } catch (const DuplicateKeyError&) {
        ui.info(QStringLiteral("Item # already Exists!"));
        return;
    } catch (const DatabaseError& error) {
        ui.info(QStringLiteral("The item could not be saved!\n") + error.text());
        return;
    }
    // After a first save the editor switches to Existing with the new rowid, so pressing UPDATE
    // again saves over that row instead of adding another.
    m_editedRecord = record;
    m_mode = EditorMode::Existing;
    keepAsSaved();
    ui.info(QStringLiteral("Item Saved!"));
    state.treeChanged = true;
}

void ItemEditor::editText(ItemField field, const QString& text)
{
    setText(field, text);
}

void ItemEditor::fieldLeft(ItemField field)
{
    // The ship class has its own range check and takes no part in the markup arithmetic.
    if (field == ItemField::ShipClass) {
        checkShipClass();
        return;
    }
    // Stops on a refused number, on any field other than markup, or on an empty markup. The markup
    // therefore parses on the next line.
    if (!checkNumber(field) || field != ItemField::Markup || text(field).trimmed().isEmpty())
        return;
    const std::optional<double> markup = typedNumber(text(ItemField::Markup), NumberKind::Rate);
    // The sale price is set to cost × (1 + markup) only when the cost parses. For example, markup
    // "25%" (factor 0.25) on cost 19.99 gives 19.99 × 0.25 + 19.99 = 24.9875.
    if (const std::optional<double> cost = typedNumber(text(ItemField::Cost), NumberKind::Amount))
        setText(ItemField::SalePrice, plainDecimal(*cost * *markup + *cost));
}

bool ItemEditor::checkNumber(ItemField field)
{
    const std::optional<NumberKind> kind = numberKind(field);
    const QString& typed = text(field);
    // Accepts fields that are not numeric, blank texts and any text that typedNumber can read. On
    // refusal the typed text stays as it is.
    if (!kind || typed.trimmed().isEmpty() || typedNumber(typed, *kind))
        return true;
    m_context.ui.info(mustBeNumeric);
    m_focus = field;
    return false;
}

bool ItemEditor::checkShipClass()
{
    // Unlike the other number fields, an empty ship class is refused. The bounds are inclusive, so
    // 1 and 10 pass and 0.5 or 10.5 are refused.
    const std::optional<double> shipClass = decimalNumber(text(ItemField::ShipClass));
    const char* refusal = nullptr;
    if (!shipClass)
        refusal = "Must supply a numeric ship class!";
    else if (*shipClass < 1 || *shipClass > 10)
        refusal = "Must supply a ship class between 1 and 10!";
    if (!refusal)
        return true;
    m_context.ui.info(QLatin1String(refusal));
    m_focus = ItemField::ShipClass;
    return false;
}

void ItemEditor::resetBadShipClass()
{
    // checkShipClass has already shown its message. The focus request is dropped because the
    // dialog is still loading.
    if (!checkShipClass()) {
        setText(ItemField::ShipClass, QStringLiteral("1"));
        m_focus.reset();
    }
}

void ItemEditor::keepAsSaved()
{
    m_savedTexts = m_texts;
    m_savedUserFields = m_userFields;
}

bool ItemEditor::hasChanges() const
{
    // Texts and user fields are compared separately. Under textDiffers, a difference in line ends
    // alone is not a change.
    return textsDiffer(m_texts, m_savedTexts) || textsDiffer(m_userFields, m_savedUserFields);
}

bool ItemEditor::settleChanges()
{
    // The page is titled "ITEM INFO". Its change test is hasChanges and its save action is update.
    // The callers leave only when settle returns true.
    const UnsavedEdits::Page edits {
        QStringLiteral("ITEM INFO"), [this] { return hasChanges(); }, [this](Interaction&) { update(); }, {}};
    return UnsavedEdits::settle(edits, m_context.ui);
}

void ItemEditor::showPicture()
{
    const AppState& state = m_context.state;
    // The preview is built from the stored image name, the local image folder and the program
    // directory.
    m_picture = previewImage(state.paths.localImagePath, text(ItemField::Image), state.programDir);
}

void ItemEditor::browseImage()
{
    const QString chosen = m_images.selectImage(text(ItemField::Image));
    m_picture = QImage();
    setText(ItemField::Image, chosen);
    showPicture();
}

void ItemEditor::browseStyleSheet()
{
    if (const std::optional<QString> path = ::browseStyleSheet(m_context, QStringLiteral("items")))
        setText(ItemField::StyleSheet, *path);
}

void ItemEditor::browseSoundFile()
{
    ::browseSoundFile(m_context, m_texts[std::size_t(ItemField::SoundFile)]);
}

void ItemEditor::viewPage()
{
    // The signal carries the typed number and category. The preview itself shows what is stored
    // under that number.
    Q_EMIT m_context.events.itemPreviewWanted(text(ItemField::Number), text(ItemField::Category));
}

void ItemEditor::exitButton()
{
    // Only the button calls leaveEditor, so only leaving through the button can rebuild the tree.
    // Both exits emit itemEditorClosed.
    if (!settleChanges())
        return;
    leaveEditor(m_context);
    Q_EMIT m_context.events.itemEditorClosed();
}

void ItemEditor::exitMenu()
{
    if (!settleChanges())
        return;
    Q_EMIT m_context.events.itemEditorClosed();
}

void ItemEditor::deleteItem(int rowIndex)
{
    // The lookup is wrapped in a lambda so that it runs only after the confirmation. It resolves
    // the tree row's item number to a rowid at that moment.
    const auto find = [&]() -> std::optional<qint64> {
        if (const std::optional<Record> row = storedItem(m_context.state, m_tree.rowItemNumber(rowIndex)))
            return row->rowid;
        return std::nullopt;
    };
    deleteAfterConfirmation(m_context, itemsTable, find,
        {QStringLiteral("Item Does not Exist!"), QStringLiteral("Item Deleted!"),
            QStringLiteral("The item could not be deleted!\n")});
}

std::optional<ItemField> ItemEditor::takeFocusRequest()
{
    // Returns the pending focus request once and clears it, so a request is acted on only one
    // time.
    return std::exchange(m_focus, std::nullopt);
}

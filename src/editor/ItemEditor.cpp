#include "editor/ItemEditor.h"

#include "editor/CatalogTree.h"
#include "editor/EditorBrowse.h"
#include "editor/EditorSteps.h"
#include "editor/NumberText.h"
#include "images/ImageChooser.h"
#include "images/PreviewImage.h"
#include "session/AppState.h"
#include "session/Interaction.h"
#include "session/SnapshotRule.h"
#include "store/Tables.h"

namespace {

const QString itemsTable = QStringLiteral("Items");
const QString numberField = QStringLiteral("item number");
const QString mustBeNumeric = QStringLiteral("Must be Numeric");

constexpr std::array<const char*, itemFieldCount> fieldNames {"item number", "item name", "item description",
    "category", "weight", "size", "ship class", "supplier", "cost", "markup", "sale price", "retail", "style sheet",
    "sound file", "image"};

constexpr std::array<const char*, userFieldCount> userFieldNames {"UDF1", "UDF2", "UDF3", "UDF4", "UDF5"};

const char* fieldName(ItemField field)
{
    return fieldNames[std::size_t(field)];
}

std::optional<Record> storedItem(const AppState& state, const QString& number)
{
    return seekRow(state, itemsTable, numberField, number);
}

// What a number field stores for its text: nothing for an empty text (the field is cleared), the number, or no
// value at all (the field is skipped and keeps what it held) for a text that is no number.
std::optional<QVariant> numberToStore(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    if (const std::optional<double> number = numberFromText(text))
        return *number;
    return std::nullopt;
}

} // namespace

ItemEditor::ItemEditor(EditorContext context, const CatalogTree& tree, ImageChooser& images)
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
    setText(ItemField::ShipClass, QStringLiteral("1"));
    m_picture = QImage();
    m_focus.reset();
}

void ItemEditor::show()
{
    if (hooks.fillParentLists)
        hooks.fillParentLists(); // fresh at every opening, as for the category editor
    m_focus = ItemField::Number;
    if (hooks.show)
        hooks.show();
}

void ItemEditor::openNew(const QString& categoryName)
{
    m_context.state.treeChanged = false;
    clearAll();
    m_mode = EditorMode::New;
    setText(ItemField::Category, categoryName == homeRowText ? QStringLiteral("NONE") : categoryName);
    show();
}

void ItemEditor::openExisting(int rowIndex)
{
    AppState& state = m_context.state;
    state.treeChanged = false;
    m_mode = EditorMode::Existing;
    const std::optional<Record> row = storedItem(state, m_tree.rowItemNumber(rowIndex));
    if (!row) {
        m_context.ui().info(QStringLiteral("Item Cannot be found, may have been Deleted!"));
        return;
    }
    m_editedRecord = row->rowid;
    clearAll();
    for (int i = 0; i < itemFieldCount; ++i) {
        const auto field = ItemField(i);
        const QString stored = row->text(QLatin1String(fieldName(field)));
        if (field != ItemField::ShipClass || !stored.isEmpty())
            setText(field, stored);
    }
    for (int n = 0; n < userFieldCount; ++n)
        m_userFields[std::size_t(n)] = row->text(QLatin1String(userFieldNames[std::size_t(n)]));
    m_categoryImage = row->text(QStringLiteral("category image"));
    checkShipClass();
    showPicture();
    show();
}

void ItemEditor::update()
{
    AppState& state = m_context.state;
    Interaction& ui = m_context.ui();
    const struct
    {
        ItemField field;
        const char* message;
    } required[] = {
        {ItemField::Number, "You must Supply an Item #"},
        {ItemField::Name, "You must Supply and Item Name"},
        {ItemField::Description, "You must Supply an Item Description"},
        {ItemField::Category, "You must Supply a Category"},
    };
    for (const auto& r : required) {
        if (text(r.field).isEmpty()) {
            ui.info(QLatin1String(r.message));
            m_focus = r.field;
            return;
        }
    }
    if (!state.catalogDb) {
        ui.info(QStringLiteral("The item could not be saved!\nNo catalog is open."));
        return;
    }

    QVariantMap values;
    for (ItemField field : {ItemField::Number, ItemField::Category, ItemField::Name, ItemField::Description,
             ItemField::SoundFile, ItemField::Image, ItemField::Supplier, ItemField::StyleSheet})
        values.insert(QLatin1String(fieldName(field)), text(field));
    for (ItemField field : {ItemField::Cost, ItemField::Markup, ItemField::SalePrice, ItemField::Retail,
             ItemField::Weight, ItemField::Size}) {
        if (const std::optional<QVariant> number = numberToStore(text(field)))
            values.insert(QLatin1String(fieldName(field)), *number);
    }
    // The class is a small whole number; the check keeps its text a number from 1 to 10.
    if (const std::optional<double> shipClass = numberFromText(text(ItemField::ShipClass))) {
        if (const std::optional<qint32> whole = roundToInt32(*shipClass))
            values.insert(QLatin1String(fieldName(ItemField::ShipClass)), *whole);
    }
    values.insert(QStringLiteral("category image"), m_categoryImage);
    const QDateTime stamp = now();
    values.insert(QStringLiteral("last modified date"), stamp.date().toString(Qt::ISODate));
    values.insert(QStringLiteral("last modified time"), stamp.time().toString(QStringLiteral("HH:mm:ss")));
    for (int n = 0; n < userFieldCount; ++n)
        values.insert(QLatin1String(userFieldNames[std::size_t(n)]), m_userFields[std::size_t(n)]);

    snapshotDaily(state);
    qint64 record = 0;
    try {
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
    m_editedRecord = record;
    m_mode = EditorMode::Existing;
    ui.info(QStringLiteral("Item Saved!"));
    state.treeChanged = true;
}

void ItemEditor::editText(ItemField field, const QString& text)
{
    setText(field, text);
    switch (field) {
    case ItemField::Cost:
    case ItemField::SalePrice:
    case ItemField::Retail:
        if (!text.isEmpty() && !isNumberText(text)) {
            m_context.ui().info(mustBeNumeric);
            m_focus = field;
        }
        break;
    case ItemField::Weight:
    case ItemField::Size:
        if (!text.isEmpty() && !isNumberText(text)) {
            setText(field, QString());
            m_context.ui().info(mustBeNumeric);
            m_focus = field;
        }
        break;
    case ItemField::ShipClass:
        checkShipClass();
        break;
    default:
        break;
    }
}

void ItemEditor::checkShipClass()
{
    Interaction& ui = m_context.ui();
    std::optional<double> shipClass = numberFromText(text(ItemField::ShipClass));
    if (!shipClass) {
        ui.info(QStringLiteral("Must supply a numeric ship class!"));
        setText(ItemField::ShipClass, QStringLiteral("1"));
        shipClass = 1;
    }
    if (*shipClass < 1 || *shipClass > 10) {
        ui.info(QStringLiteral("Must supply a ship class between 1 and 10!"));
        setText(ItemField::ShipClass, QStringLiteral("1"));
    }
}

void ItemEditor::markupLeft()
{
    const QString& markupText = text(ItemField::Markup);
    if (markupText.isEmpty())
        return;
    const std::optional<double> markup = numberFromText(markupText);
    if (!markup) {
        m_context.ui().info(mustBeNumeric);
        m_focus = ItemField::Markup;
        return;
    }
    if (const std::optional<double> cost = numberFromText(text(ItemField::Cost)))
        setText(ItemField::SalePrice, plainDecimal(*cost * *markup + *cost));
}

void ItemEditor::showPicture()
{
    const AppState& state = m_context.state;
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
    if (hooks.viewPage)
        hooks.viewPage(text(ItemField::Number), text(ItemField::Category));
}

void ItemEditor::exitButton()
{
    leaveEditor(m_context.state, hooks.refreshTree, hooks.hide);
}

void ItemEditor::exitMenu()
{
    if (hooks.hide)
        hooks.hide();
}

void ItemEditor::deleteItem(int rowIndex)
{
    const auto find = [&]() -> std::optional<qint64> {
        if (const std::optional<Record> row = storedItem(m_context.state, m_tree.rowItemNumber(rowIndex)))
            return row->rowid;
        return std::nullopt;
    };
    deleteAfterConfirmation(m_context, itemsTable, find,
        {QStringLiteral("Item Does not Exist!"), QStringLiteral("Item Deleted!"),
            QStringLiteral("The item could not be deleted!\n")},
        hooks.refreshTree);
}

std::optional<ItemField> ItemEditor::takeFocusRequest()
{
    return std::exchange(m_focus, std::nullopt);
}

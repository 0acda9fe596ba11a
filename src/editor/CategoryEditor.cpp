/*
 * Keeps the category dialog's state: the field texts, the values set by buttons, the order-field
 * choices, and copies of all three as last loaded or saved for change detection. openNew and
 * openExisting fill the state, mark it as saved and announce the opening. save checks the fields,
 * writes the record and any rename in one transaction, then adopts the stored record as the
 * current one. pickParent checks a chosen parent against the category itself, its stored
 * descendants and the tree rows, and may put the parent back. Focus requests are handed out once
 * through takeFocusRequest.
 */
#include "editor/CategoryEditor.h"

#include "editor/CatalogTree.h"
#include "editor/EditorBrowse.h"
#include "editor/EditorSteps.h"
#include "session/AppState.h"
#include "session/ColorChooser.h"
#include "session/ImageChooser.h"
#include "session/Interaction.h"
#include "session/SessionEvents.h"
#include "session/SnapshotRule.h"
#include "settings/UnsavedEdits.h"
#include "store/OrderFields.h"
#include "store/Tables.h"

#include <QSet>
#include <algorithm>

namespace {

const QString categoriesTable = QStringLiteral("Categories");
const QString nameField = QStringLiteral("category name");
const QString parentField = QStringLiteral("parent category");
// The parent value of a top-level category: the home row maps to it, and the ancestor walk stops
// at it.
const QString noParentName = QStringLiteral("NONE");
const QString itemsUnderParentMessage
    = QStringLiteral("There are items under this category, you cannot add a category at this level!");

// Indexed by CategoryField, so the order must follow that enum; each name is the record field read
// and written for that text.
constexpr std::array<const char*, categoryFieldCount> fieldNames {
    "category name", "parent category", "category description", "cat style sheet", "item style sheet", "sound file"};

// Indexed by CategoryValue in the same way, one record field per held value.
constexpr std::array<const char*, categoryValueCount> valueFields {"background image", "foreground  color",
    "link color", "vlink color", "image", "background page image", "foreground page color", "link page color",
    "vlink page color", "page image", "background item image", "foreground item color", "item link color",
    "item vlink color"};

} // namespace

CategoryEditor::CategoryEditor(
    SessionContext context, const CatalogTree& tree, ImageChooser& images, ColorChooser& colors)
    : m_context(std::move(context))
    , m_tree(tree)
    , m_images(images)
    , m_colors(colors)
{ }

void CategoryEditor::fillOrderFieldBox()
{
    // Both lists are emptied first, so with no catalogue or a failed read the box shows only what
    // was gathered before.
    m_orderFields.clear();
    m_orderFieldSelected.clear();
    if (!m_context.state.catalogDb)
        return;
    try {
        for (const QString& name : orderFieldNamesInCatalog(*m_context.state.catalogDb)) {
            if (!name.isEmpty())
                m_orderFields << name;
        }
    } catch (const DatabaseError&) { }
    // One unselected flag per kept name.
    m_orderFieldSelected.fill(false, m_orderFields.size());
}

void CategoryEditor::setOrderFieldSelected(int index, bool selected)
{
    if (index >= 0 && index < m_orderFieldSelected.size())
        m_orderFieldSelected[index] = selected;
}

void CategoryEditor::setParentList(const QStringList& names)
{
    m_parentList = names;
    // Stable, so names equal apart from case, e.g. "tools" and "Tools", keep their given order.
    std::stable_sort(m_parentList.begin(), m_parentList.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

void CategoryEditor::clearAll()
{
    for (QString& text : m_texts)
        text.clear();
    for (QString& value : m_values)
        value.clear();
    m_orderFieldSelected.fill(false, m_orderFields.size());
    m_focus.reset();
}

void CategoryEditor::show()
{
    // Fresh lists at every opening: the first run's demo catalogue never had them filled, and a deleted category
    // must not be offered as a parent.
    Q_EMIT m_context.events.parentListsNeedRefill();
    // The focus request is set before the opening is announced, so the widget can take it then.
    m_focus = CategoryField::Name;
    Q_EMIT m_context.events.categoryEditorOpened();
}

void CategoryEditor::openNew(const QString& parentName)
{
    // Reset at each opening; only a successful save sets it again.
    m_context.state.treeChanged = false;
    clearAll();
    m_mode = EditorMode::New;
    setText(CategoryField::Parent, parentName == homeRowText ? noParentName : parentName);
    // Taken as saved after the parent is prefilled, so the prefilled parent alone is no unsaved
    // change.
    keepAsSaved();
    show();
}

void CategoryEditor::openExisting(const QString& categoryName)
{
    AppState& state = m_context.state;
    state.treeChanged = false;
    m_mode = EditorMode::Existing;
    // For the home row, the mode is Existing but nothing is loaded and the dialog is not shown.
    if (categoryName == homeRowText)
        return;
    const std::optional<Record> row = seekRow(state, categoriesTable, nameField, categoryName);
    // When the name is not found, the fields keep their earlier contents and the dialog is not
    // shown.
    if (!row) {
        m_context.ui.info(QStringLiteral("Category Cannot be found, may have been Deleted!"));
        return;
    }
    clearAll();
    for (int i = 0; i < categoryFieldCount; ++i)
        m_texts[std::size_t(i)] = row->text(QLatin1String(fieldNames[std::size_t(i)]));
    for (int i = 0; i < categoryValueCount; ++i)
        m_values[std::size_t(i)] = row->text(QLatin1String(valueFields[std::size_t(i)]));
    m_rememberedName = text(CategoryField::Name);
    m_currentRecord = row->rowid;
    // Matches against the box filled earlier by fillOrderFieldBox; stored names missing from the
    // box are ignored.
    selectStoredOrderFields(row->text(QStringLiteral("fields")));
    keepAsSaved();
    show();
}

void CategoryEditor::selectStoredOrderFields(const QString& stored)
{
    for (const QString& name : orderFieldNames(stored)) {
        for (int i = 0; i < m_orderFields.size(); ++i) {
            if (m_orderFields[i] == name)
                m_orderFieldSelected[i] = true;
        }
    }
}

QString CategoryEditor::orderFieldList() const
{
    QString list;
    // Each selected name is followed by a comma, e.g. "price" and "name" give "price,name,".
    for (int i = 0; i < m_orderFields.size(); ++i) {
        if (m_orderFieldSelected.value(i))
            list += m_orderFields[i] + u',';
    }
    return list;
}

void CategoryEditor::save()
{
    AppState& state = m_context.state;
    Interaction& ui = m_context.ui;
    const QString name = text(CategoryField::Name);
    if (name.isEmpty()) {
        ui.info(QStringLiteral("You must Supply a Category Name"));
        m_focus = CategoryField::Name;
        return;
    }
    if (text(CategoryField::Parent).isEmpty()) {
        ui.info(QStringLiteral("You must Supply a Parent Category"));
        m_focus = CategoryField::Parent;
        return;
    }
    if (!state.catalogDb) {
        ui.info(QStringLiteral("The category could not be saved!\nNo catalog is open."));
        return;
    }

    QVariantMap values;
    for (int i = 0; i < categoryFieldCount; ++i)
        values.insert(QLatin1String(fieldNames[std::size_t(i)]), m_texts[std::size_t(i)]);
    for (int i = 0; i < categoryValueCount; ++i)
        values.insert(QLatin1String(valueFields[std::size_t(i)]), m_values[std::size_t(i)]);
    values.insert(QStringLiteral("fields"), orderFieldList());

    // Runs before the transaction, so it happens even when the save then fails.
    snapshotDaily(state);
    Database& db = *state.catalogDb;
    // Existing mode without a record, as after opening the home row, inserts a new record.
    const bool existing = m_mode == EditorMode::Existing && m_currentRecord;
    // Case-sensitive: changing "tools" to "Tools" counts as a rename and is carried to items and
    // children.
    const bool renamed = existing && name != m_rememberedName;
    qint64 record = m_currentRecord.value_or(0);
    try {
        // The record and the rename it carries are one change: either all of it is stored or none.
        db.transaction([&] {
            if (existing)
                saveRow(db, categoriesTable, record, values);
            else
                record = addRow(db, categoriesTable, values);
            // Items and child categories are moved only where their stored name equals the old
            // name exactly.
            if (renamed) {
                db.run(QStringLiteral("UPDATE \"Items\" SET \"category\" = ? WHERE \"category\" = ?"),
                    {name, m_rememberedName});
                db.run(
                    QStringLiteral("UPDATE \"Categories\" SET \"parent category\" = ? WHERE \"parent category\" = ?"),
                    {name, m_rememberedName});
            }
        });
    } catch (const DuplicateKeyError&) {
        // On any failure the mode, remembered name and record stay as before the save.
        ui.info(QStringLiteral("Category already Exists!"));
        return;
    } catch (const DatabaseError& error) {
        ui.info(QStringLiteral("The category could not be saved!\n") + error.text());
        return;
    }

    // From here, later saves update the same record, and renames compare against this name.
    m_mode = EditorMode::Existing;
    m_rememberedName = name;
    Q_EMIT m_context.events.parentListsNeedRefill();
    m_currentRecord = record;
    // The parent is read back as stored; if the read fails, the typed parent stays.
    try {
        if (const std::optional<Record> stored = rowById(db, categoriesTable, record))
            setText(CategoryField::Parent, stored->text(parentField));
    } catch (const DatabaseError&) { }
    // Marks the saved state so hasChanges turns false.
    keepAsSaved();
    ui.info(QStringLiteral("Category Saved!"));
    state.treeChanged = true;
}

bool CategoryEditor::isDescendantOf(const QString& candidate, const QString& ancestor) const
{
    if (ancestor.isEmpty())
        return false;
    // Up the parent chain from the candidate; a chain that loops ends when it comes round.
    QSet<QString> seen;
    QString name = candidate;
    // Names are compared case-folded in the seen set. The walk ends at an empty parent, at NONE,
    // or at a name already visited; e.g. A under B under A stops when A comes round.
    while (!name.isEmpty() && name != noParentName && !seen.contains(name.toCaseFolded())) {
        seen.insert(name.toCaseFolded());
        const std::optional<Record> row = seekRow(m_context.state, categoriesTable, nameField, name);
        // A name that is not stored cannot lead to the ancestor.
        if (!row)
            return false;
        name = row->text(parentField);
        // Only the ancestors are compared, not the candidate itself, so candidate equal to
        // ancestor gives false here; pickParent refuses that case earlier.
        if (name.compare(ancestor, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CategoryEditor::refusePick(const QString& refused, const QString& before, const QString& message)
{
    m_context.ui.info(message);
    // Back to the parent held before the pick, unless that is the refused one or the category itself.
    const bool keepBefore = !before.isEmpty() && before != refused && before != text(CategoryField::Name);
    setText(CategoryField::Parent, keepBefore ? before : noParentName);
}

void CategoryEditor::pickParent(const QString& name)
{
    // Set first so that the checks below can take the pick back.
    const QString before = text(CategoryField::Parent);
    setText(CategoryField::Parent, name);
    // The name as stored is the category itself too, while the name field shows a rename not yet saved.
    const bool itself
        = name == text(CategoryField::Name) || (m_mode == EditorMode::Existing && name == m_rememberedName);
    if (itself) {
        m_context.ui.info(QStringLiteral("Parent cannot be itself!"));
        setText(CategoryField::Parent, noParentName);
        return;
    }
    // Under one of its own sub-categories the category and its whole branch would drop out of the tree.
    if (m_mode == EditorMode::Existing && isDescendantOf(name, m_rememberedName)) {
        refusePick(name, before, QStringLiteral("Parent cannot be one of its own sub categories!"));
        return;
    }
    // findText takes the first row with that text; a name absent from the tree, or a row without
    // children, leaves the pick as it is.
    const int row = m_tree.findText(name);
    if (row < 0 || !m_tree.hasChildren(row))
        return;
    // Refused when an item row stands in the run of direct children that levelScanMeets examines.
    if (levelScanMeets(m_tree, row, ScanStop::ItemRow))
        refusePick(name, before, itemsUnderParentMessage);
}

void CategoryEditor::chooseColor(int button)
{
    // Out-of-range buttons are ignored.
    if (button < 0 || button >= int(categoryColorButtons.size()))
        return;
    const CategoryColorButton& b = categoryColorButtons[std::size_t(button)];
    QString& held = m_values[std::size_t(b.value)];
    held = m_colors.chooseColor(held, ColorChoices {true, b.background});
}

void CategoryEditor::useNameInIndex()
{
    m_values[std::size_t(CategoryValue::IndexImage)].clear();
}

void CategoryEditor::useImageInIndex()
{
    QString& image = m_values[std::size_t(CategoryValue::IndexImage)];
    image = m_images.selectImage(image);
}

void CategoryEditor::selectPageImage()
{
    QString& image = m_values[std::size_t(CategoryValue::PageImage)];
    image = m_images.selectImage(image);
}

void CategoryEditor::browseCategoryStyleSheet()
{
    if (const std::optional<QString> path = browseStyleSheet(m_context, QStringLiteral("cats")))
        setText(CategoryField::CatStyleSheet, *path);
}

void CategoryEditor::browseItemStyleSheet()
{
    if (const std::optional<QString> path = browseStyleSheet(m_context, QStringLiteral("items")))
        setText(CategoryField::ItemStyleSheet, *path);
}

void CategoryEditor::browseSoundFile()
{
    ::browseSoundFile(m_context, m_texts[std::size_t(CategoryField::SoundFile)]);
}

void CategoryEditor::viewPage()
{
    // A New dialog asks for a preview of no stored record.
    Q_EMIT m_context.events.categoryPreviewWanted(m_mode == EditorMode::Existing ? m_currentRecord : std::nullopt);
}

void CategoryEditor::keepAsSaved()
{
    m_savedTexts = m_texts;
    m_savedValues = m_values;
    m_savedOrderFieldSelected = m_orderFieldSelected;
}

bool CategoryEditor::hasChanges() const
{
    return textsDiffer(m_texts, m_savedTexts) || m_values != m_savedValues
        || m_orderFieldSelected != m_savedOrderFieldSelected;
}

bool CategoryEditor::settleChanges()
{
    // The page's title, its change test and its save action, with the last member left empty;
    // settle's answer decides whether leaving goes on.
    const UnsavedEdits::Page edits {
        QStringLiteral("CATEGORY INFO"), [this] { return hasChanges(); }, [this](Interaction&) { save(); }, {}};
    return UnsavedEdits::settle(edits, m_context.ui);
}

void CategoryEditor::exitButton()
{
    if (!settleChanges())
        return;
    // Only the exit button also leaves the editor; exitMenu just closes the dialog.
    leaveEditor(m_context);
    Q_EMIT m_context.events.categoryEditorClosed();
}

void CategoryEditor::exitMenu()
{
    if (!settleChanges())
        return;
    Q_EMIT m_context.events.categoryEditorClosed();
}

void CategoryEditor::deleteCategory(const QString& categoryName)
{
    // The lookup is passed in unrun, so deleteAfterConfirmation decides when it runs.
    const auto find = [&]() -> std::optional<qint64> {
        if (const std::optional<Record> row = seekRow(m_context.state, categoriesTable, nameField, categoryName))
            return row->rowid;
        return std::nullopt;
    };
    deleteAfterConfirmation(m_context, categoriesTable, find,
        {QStringLiteral("Category Does not Exist!"), QStringLiteral("Category Deleted!"),
            QStringLiteral("The category could not be deleted!\n")});
}

std::optional<CategoryField> CategoryEditor::takeFocusRequest()
{
    // Returns the request and clears it, so each request is seen once.
    return std::exchange(m_focus, std::nullopt);
}

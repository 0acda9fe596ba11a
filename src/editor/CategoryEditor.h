#pragma once

#include "editor/EditorMode.h"
#include "session/SessionContext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class CatalogTree;
class ColorChooser;
class ImageChooser;

// The visible one-line and multi-line fields of the "CATEGORY INFO" dialog.
enum class CategoryField { Name, Parent, Description, CatStyleSheet, ItemStyleSheet, SoundFile };
inline constexpr int categoryFieldCount = 6;

// The values the dialog holds without a field of their own; buttons set them.
enum class CategoryValue {
    IndexBackground,
    IndexText,
    IndexLink,
    IndexVlink,
    IndexImage,
    PageBackground,
    PageText,
    PageLink,
    PageVlink,
    PageImage,
    ItemsBackground,
    ItemsText,
    ItemsLink,
    ItemsVlink,
};
inline constexpr int categoryValueCount = 14;

// One of the twelve colour and background buttons.
struct CategoryColorButton
{
    const char* group; // "MENU TREE", "PAGE", "ITEMS"
    const char* caption;
    const char* tag;
    CategoryValue value;
    bool background; // also offers the chooser's image choice
};

inline constexpr std::array<CategoryColorButton, 12> categoryColorButtons {{
    {"MENU TREE", "BACKGROUND", "Category Index Background color", CategoryValue::IndexBackground, true},
    {"MENU TREE", "TEXT COLOR", "Category Index Text color", CategoryValue::IndexText, false},
    {"MENU TREE", "LINK COLOR", "Category Index Link color", CategoryValue::IndexLink, false},
    {"MENU TREE", "VLINK COLOR", "Category Index Vlink color", CategoryValue::IndexVlink, false},
    {"PAGE", "BACKGROUND", "Category Page Background color", CategoryValue::PageBackground, true},
    {"PAGE", "TEXT COLOR", "Category Page text color", CategoryValue::PageText, false},
    {"PAGE", "LINK COLOR", "Category Page Link color", CategoryValue::PageLink, false},
    {"PAGE", "VLINK COLOR", "Category Page Vlink color", CategoryValue::PageVlink, false},
    {"ITEMS", "BACKGROUND", "Items Background color", CategoryValue::ItemsBackground, true},
    {"ITEMS", "TEXT COLOR", "Items Text color", CategoryValue::ItemsText, false},
    {"ITEMS", "LINK COLOR", "Items Link color", CategoryValue::ItemsLink, false},
    {"ITEMS", "VLINK COLOR", "Items Vlink color", CategoryValue::ItemsVlink, false},
}};

// The "CATEGORY INFO" dialog's rules and state: a new category under the selected row or a stored one, SAVE
// CATEGORY with its checks and the rename carried to items and sub-categories, the parent pick rules, the colour,
// image, style-sheet and sound buttons, deleting a category, and leaving. The state outlives each opening; the
// widget shows it and forwards the user's actions here.
class CategoryEditor
{
public:
    CategoryEditor(SessionContext context, const CatalogTree& tree, ImageChooser& images, ColorChooser& colors);

    // The order-field box: the distinct order-field names of `fields`, none selected.
    void fillOrderFieldBox();
    const QStringList& orderFields() const { return m_orderFields; }
    bool isOrderFieldSelected(int index) const { return m_orderFieldSelected.value(index); }
    void setOrderFieldSelected(int index, bool selected);

    // The parent list, kept sorted without regard to letter case.
    void setParentList(const QStringList& names);
    const QStringList& parentList() const { return m_parentList; }

    void openNew(const QString& parentName);
    void openExisting(const QString& categoryName);
    void save();
    void pickParent(const QString& name);
    void chooseColor(int button);
    void useNameInIndex();
    void useImageInIndex();
    void selectPageImage();
    void browseCategoryStyleSheet();
    void browseItemStyleSheet();
    void browseSoundFile();
    void viewPage();
    // Both ask first whether typed changes are saved, as SAVE CATEGORY would save them; Cancel, or a save that was
    // refused, keeps the dialog open.
    void exitButton();
    void exitMenu();
    // Whether the fields, held values or order fields differ from what was loaded or last saved.
    bool hasChanges() const;

    // "Are You Sure ?", then the category's own row goes; its items and sub-categories stay in the catalogue.
    void deleteCategory(const QString& categoryName);

    const QString& text(CategoryField field) const { return m_texts[std::size_t(field)]; }
    void setText(CategoryField field, const QString& text) { m_texts[std::size_t(field)] = text; }
    const QString& value(CategoryValue v) const { return m_values[std::size_t(v)]; }
    EditorMode mode() const { return m_mode; }
    const QString& rememberedName() const { return m_rememberedName; }
    // The stored category the dialog stands on: the one loaded or last saved.
    std::optional<qint64> currentRecord() const { return m_currentRecord; }
    // The field a check sends the focus to, once.
    std::optional<CategoryField> takeFocusRequest();

private:
    void clearAll();
    void selectStoredOrderFields(const QString& stored);
    QString orderFieldList() const;
    bool isDescendantOf(const QString& candidate, const QString& ancestor) const;
    void refusePick(const QString& refused, const QString& before, const QString& message);
    void show();
    void keepAsSaved();
    bool settleChanges();

    SessionContext m_context;
    const CatalogTree& m_tree;
    ImageChooser& m_images;
    ColorChooser& m_colors;

    std::array<QString, categoryFieldCount> m_texts;
    std::array<QString, categoryValueCount> m_values;
    QStringList m_orderFields;
    QList<bool> m_orderFieldSelected;
    std::array<QString, categoryFieldCount> m_savedTexts;
    std::array<QString, categoryValueCount> m_savedValues;
    QList<bool> m_savedOrderFieldSelected;
    QStringList m_parentList;
    EditorMode m_mode = EditorMode::New;
    QString m_rememberedName;
    std::optional<qint64> m_currentRecord;
    std::optional<CategoryField> m_focus;
};

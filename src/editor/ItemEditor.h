#pragma once

#include "editor/EditorContext.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class CatalogTree;
class ImageChooser;

// The fields of the "ITEM INFO" dialog.
enum class ItemField {
    Number,
    Name,
    Description,
    Category,
    Weight,
    Size,
    ShipClass,
    Supplier,
    Cost,
    Markup,
    SalePrice,
    Retail,
    StyleSheet,
    SoundFile,
    Image,
};
inline constexpr int itemFieldCount = 15;
inline constexpr int userFieldCount = 5;

// The "ITEM INFO" dialog's rules and state, with its "USER DEFINED FIELDS": a new item in the selected category or
// a stored one found through rowItemNumbers, UPDATE with its checks, the numeric and ship-class checks at every
// change, the markup arithmetic, the image, style-sheet and sound buttons, deleting an item, and leaving.
class ItemEditor
{
public:
    struct Hooks
    {
        std::function<void()> show; // run the dialog modally; returns when it is hidden
        std::function<void()> hide;
        std::function<void()> refreshTree; // unfiltered
        std::function<void()> fillParentLists;
        std::function<void(const QString& itemNumber, const QString& categoryName)> viewPage;
    };

    ItemEditor(EditorContext context, const CatalogTree& tree, ImageChooser& images);

    Hooks hooks;
    // The time stamp UPDATE stores; tests set their own clock.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Every category name in the table's own order (filled with the category editor's parent list).
    void setCategoryList(const QStringList& names) { m_categoryList = names; }
    const QStringList& categoryList() const { return m_categoryList; }

    void openNew(const QString& categoryName);
    void openExisting(int rowIndex);
    void update();
    // A change of a field's text, as the user makes it: numeric fields and the ship class are checked.
    void editText(ItemField field, const QString& text);
    // The markup field lost the focus: checks it and proposes the sale price.
    void markupLeft();
    void browseImage();
    void browseStyleSheet();
    void browseSoundFile();
    void viewPage();
    void exitButton();
    void exitMenu();

    // "Are You Sure ?", then the item shown on the tree row goes.
    void deleteItem(int rowIndex);

    const QString& text(ItemField field) const { return m_texts[std::size_t(field)]; }
    // A text set without the checks a user's change runs (fields that have none, and the dialog's own loading).
    void setText(ItemField field, const QString& text) { m_texts[std::size_t(field)] = text; }
    const QString& userField(int n) const { return m_userFields[std::size_t(n)]; }
    void setUserField(int n, const QString& text) { m_userFields[std::size_t(n)] = text; }
    const QImage& picture() const { return m_picture; }
    EditorMode mode() const { return m_mode; }
    std::optional<qint64> editedRecord() const { return m_editedRecord; }
    std::optional<ItemField> takeFocusRequest();

private:
    void clearAll();
    void checkShipClass();
    void showPicture();
    void show();

    EditorContext m_context;
    const CatalogTree& m_tree;
    ImageChooser& m_images;

    std::array<QString, itemFieldCount> m_texts;
    std::array<QString, userFieldCount> m_userFields;
    QString m_categoryImage; // loaded and written back unchanged
    QImage m_picture;
    QStringList m_categoryList;
    EditorMode m_mode = EditorMode::New;
    std::optional<qint64> m_editedRecord;
    std::optional<ItemField> m_focus;
};

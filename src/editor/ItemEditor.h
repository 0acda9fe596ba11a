#pragma once

#include "editor/EditorMode.h"
#include "session/SessionContext.h"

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
    ItemEditor(SessionContext context, const CatalogTree& tree, ImageChooser& images);

    // The time stamp UPDATE stores; tests set their own clock.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Every category name in the table's own order (filled with the category editor's parent list).
    void setCategoryList(const QStringList& names) { m_categoryList = names; }
    const QStringList& categoryList() const { return m_categoryList; }

    void openNew(const QString& categoryName);
    void openExisting(int rowIndex);
    void update();
    // A change of a field's text, as the user makes it, kept as typed: numbers are checked when the field is left or
    // the item saved, so a "$" or a half-typed number is no error yet.
    void editText(ItemField field, const QString& text);
    // The user left a field: a number field (the ship class too) is checked, and a text that is no number is
    // reported with the text kept and the focus sent back. Leaving the markup also proposes the sale price.
    void fieldLeft(ItemField field);
    void browseImage();
    void browseStyleSheet();
    void browseSoundFile();
    void viewPage();
    // Both ask first whether typed changes are saved, as UPDATE would save them; Cancel, or a save that was
    // refused, keeps the dialog open.
    void exitButton();
    void exitMenu();
    // Whether the fields differ from what was loaded or last saved.
    bool hasChanges() const;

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
    bool checkNumber(ItemField field);
    bool checkShipClass();
    // A stored class outside 1 to 10 is reported and shown as 1.
    void resetBadShipClass();
    void keepAsSaved();
    bool settleChanges();
    void showPicture();
    void show();

    SessionContext m_context;
    const CatalogTree& m_tree;
    ImageChooser& m_images;

    std::array<QString, itemFieldCount> m_texts;
    std::array<QString, userFieldCount> m_userFields;
    std::array<QString, itemFieldCount> m_savedTexts;
    std::array<QString, userFieldCount> m_savedUserFields;
    QString m_categoryImage; // loaded and written back unchanged
    QImage m_picture;
    QStringList m_categoryList;
    EditorMode m_mode = EditorMode::New;
    std::optional<qint64> m_editedRecord;
    std::optional<ItemField> m_focus;
};

/*
 * Builds the modal item dialog and mirrors ItemEditor in it. Actions pass through forward, which
 * calls the editor and then showState. showState rewrites the fields, the category list, the ship
 * class and the picture from the editor and applies its focus request, with m_showing set so that
 * change signals are not sent back. The checked fields and the ship-class list have this dialog as
 * their event filter. When focus moves from one of them to another widget in the window, fieldLeft
 * reports the field to the editor and a refresh follows. The user-fields button opens a separate
 * dialog on the same editor.
 */
#include "editor/ui/ItemDialog.h"

#include "editor/ui/UserFieldsDialog.h"
#include "widgets/EditorWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Serves both as the picture label's fixed size and as the bound that a larger picture is scaled
// down to.
const QSize pictureBox(220, 165);

QComboBox* typedList(const QString& tag, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(tag);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

// Label, field and an optional button on the next row of grid.
void addRow(QGridLayout* grid, const QString& label, QWidget* field, QWidget* extra = nullptr)
{
    const int row = grid->rowCount();
    if (!label.isEmpty()) {
        auto* caption = new QLabel(label, field->parentWidget());
        caption->setBuddy(field);
        grid->addWidget(caption, row, 0, Qt::AlignTop);
    }
    grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
    if (extra)
        grid->addWidget(extra, row, 2);
}

} // namespace

ItemDialog::ItemDialog(ItemEditor& editor, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_userFields(new UserFieldsDialog(editor, this))
{
    setObjectName(QStringLiteral("itemDialog"));
    setWindowTitle(QStringLiteral("ITEM INFO"));
    setModal(true);

    auto* content = new QWidget;
    auto* fields = new QGridLayout;
    addRow(fields, QStringLiteral("Item #:"), lineField(ItemField::Number, "Item Number"));
    addRow(fields, QStringLiteral("Item Name:"), lineField(ItemField::Name, "Item Name"));
    m_description = new QPlainTextEdit(content);
    m_description->setObjectName(QStringLiteral("Item Page Text"));
    m_description->setTabChangesFocus(true);
    m_description->setMinimumSize(m_description->fontMetrics().averageCharWidth() * 40, 90);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_editor.setText(ItemField::Description, m_description->toPlainText());
    });
    addRow(fields, QStringLiteral("Description:"), m_description);
    // The row just added is the description's, and it takes the grid's spare height.
    fields->setRowStretch(fields->rowCount() - 1, 1);
    m_category = typedList(QStringLiteral("Item Category"), content);
    m_category->setToolTip(QStringLiteral("Category"));
    // The category row has no caption, so the placeholder names the field.
    m_category->lineEdit()->setPlaceholderText(QStringLiteral("CATEGORY"));
    // Typed text and a picked entry both go to setText directly, without forward, so no refresh
    // follows.
    connect(m_category->lineEdit(), &QLineEdit::textEdited, this,
        [this](const QString& text) { m_editor.setText(ItemField::Category, text); });
    // activated comes only from the user's pick, not from showState changing the list.
    connect(m_category, &QComboBox::activated, this,
        [this](int index) { m_editor.setText(ItemField::Category, m_category->itemText(index)); });
    addRow(fields, QString(), m_category);
    // true installs the leave check, which only the Sale Price, Retail, Weight, Size, Cost and
    // Markup fields get.
    addRow(fields, QStringLiteral("Sale Price:"), lineField(ItemField::SalePrice, "Item Sale Price", true));
    addRow(fields, QStringLiteral("Retail Price:"), lineField(ItemField::Retail, "Item Retail Price", true));
    auto* styleBrowse = editorButton(QStringLiteral("BROWSE"), QStringLiteral("Item Style Sheet BROWSE"), content);
    connect(styleBrowse, &QPushButton::clicked, this, [this] { forward([&] { m_editor.browseStyleSheet(); }); });
    addRow(fields, QStringLiteral("Style Sheet:"), lineField(ItemField::StyleSheet, "Item Style Sheet"), styleBrowse);
    auto* soundBrowse = editorButton(QStringLiteral("BROWSE"), QStringLiteral("Item Page Sound File BROWSE"), content);
    connect(soundBrowse, &QPushButton::clicked, this, [this] { forward([&] { m_editor.browseSoundFile(); }); });
    QLineEdit* sound = lineField(ItemField::SoundFile, "Item Page Sound File");
    // The field is read-only, so the user can change it only through BROWSE.
    sound->setReadOnly(true);
    addRow(fields, QStringLiteral("Sound File:"), sound, soundBrowse);
    fields->setColumnStretch(1, 1);

    auto* internal = new QGroupBox(QStringLiteral("INTERNAL USE ONLY"), content);
    auto* internalGrid = new QGridLayout(internal);
    addRow(internalGrid, QStringLiteral("Weight:"), lineField(ItemField::Weight, "Item weight", true));
    addRow(internalGrid, QStringLiteral("Size:"), lineField(ItemField::Size, "Item Size", true));
    m_shipClass = typedList(QStringLiteral("Item Shipping Class "), internal);
    // The ship class goes to editText, like the line fields, rather than to setText.
    connect(m_shipClass->lineEdit(), &QLineEdit::textEdited, this,
        [this](const QString& text) { m_editor.editText(ItemField::ShipClass, text); });
    connect(m_shipClass, &QComboBox::activated, this,
        [this](int index) { m_editor.editText(ItemField::ShipClass, m_shipClass->itemText(index)); });
    // Both the list and its line edit are watched, since either one can hold the focus when the
    // user leaves.
    m_shipClass->installEventFilter(this);
    m_shipClass->lineEdit()->installEventFilter(this);
    addRow(internalGrid, QStringLiteral("Ship Class:"), m_shipClass);
    addRow(internalGrid, QStringLiteral("Supplier:"), lineField(ItemField::Supplier, "Product Supplier"));
    addRow(internalGrid, QStringLiteral("Item Cost:"), lineField(ItemField::Cost, "Item Cost", true));
    addRow(internalGrid, QStringLiteral("Markup %:"), lineField(ItemField::Markup, "Item Markup", true));
    internalGrid->setColumnStretch(1, 1);

    auto* imageGroup = new QGroupBox(QStringLiteral("ITEM IMAGE"), content);
    m_picture = new QLabel(imageGroup);
    m_picture->setObjectName(QStringLiteral("Item Picture"));
    m_picture->setFixedSize(pictureBox);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::Panel);
    auto* note = new QLabel(QStringLiteral("CLICK THE BROWSE\nBUTTON TO CHANGE\nTHE IMAGE"), imageGroup);
    note->setAlignment(Qt::AlignCenter);
    auto* imageBrowse = editorButton(QStringLiteral("BROWSE"), QStringLiteral("Change Item Image"), imageGroup);
    connect(imageBrowse, &QPushButton::clicked, this, [this] { forward([&] { m_editor.browseImage(); }); });
    auto* imageLayout = new QVBoxLayout(imageGroup);
    imageLayout->addWidget(m_picture, 0, Qt::AlignHCenter);
    imageLayout->addWidget(note);
    imageLayout->addWidget(imageBrowse);

    auto* side = new QVBoxLayout;
    side->addWidget(internal);
    side->addWidget(imageGroup);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 3);
    top->addLayout(side, 2);

    auto* update = editorButton(QStringLiteral("UPDATE"), QStringLiteral("Save Item"), content);
    auto* view = editorButton(QStringLiteral("VIEW PAGE"), QStringLiteral("View Item Page"), content);
    auto* userFields
        = editorButton(QStringLiteral("USER DEFINED FIELDS"), QStringLiteral("Select User Defined Fields"), content);
    auto* exit = editorButton(QStringLiteral("EXIT"), QStringLiteral("Exit Item"), content);
    connect(update, &QPushButton::clicked, this, [this] { forward([&] { m_editor.update(); }); });
    connect(view, &QPushButton::clicked, this, [this] { forward([&] { m_editor.viewPage(); }); });
    // Runs the user-fields dialog directly, not through forward, so this dialog is not refreshed
    // when that one closes.
    connect(userFields, &QPushButton::clicked, this, [this] { m_userFields->run(); });
    connect(exit, &QPushButton::clicked, this, [this] { forward([&] { m_editor.exitButton(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {update, view, userFields, exit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(content);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    const auto line = [this](ItemField field) -> QWidget* { return m_lines[std::size_t(field)]; };
    // Sets an explicit tab order: down the main fields, then the internal-use group, then the
    // image's BROWSE and the bottom buttons.
    setTabOrderOf(
        {line(ItemField::Number), line(ItemField::Name), m_description, m_category, line(ItemField::SalePrice),
            line(ItemField::Retail), line(ItemField::StyleSheet), styleBrowse, line(ItemField::SoundFile), soundBrowse,
            line(ItemField::Weight), line(ItemField::Size), m_shipClass, line(ItemField::Supplier),
            line(ItemField::Cost), line(ItemField::Markup), imageBrowse, update, view, userFields, exit});

    QMenu* menu = addEditorMenu(this, scrolling(content));
    menu->addAction(QStringLiteral("View Page"), this, [this] { forward([&] { m_editor.viewPage(); }); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Exit"), this, [this] { forward([&] { m_editor.exitMenu(); }); });

    fitToContent(this, content);
}

QLineEdit* ItemDialog::lineField(ItemField field, const char* tag, bool checked)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(tag));
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 30); // a supplier's or a style sheet's name
    // Per-keystroke edits go to editText without forward; textEdited is not raised when the text
    // is set in code.
    connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) { m_editor.editText(field, text); });
    if (checked)
        box->installEventFilter(this); // checked when left
    m_lines[std::size_t(field)] = box;
    return box;
}

void ItemDialog::setShipClassEntries(const QStringList& entries)
{
    // m_showing marks the rebuild as made in code, so the handlers that check it ignore it.
    m_showing = true;
    m_shipClass->clear();
    m_shipClass->addItems(entries);
    m_showing = false;
}

bool ItemDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Leaving the field for another one, not for another window, a menu or the list's own parts, checks it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        std::optional<ItemField> left;
        // Leaving either part of the ship-class list counts as leaving ShipClass. Otherwise the
        // line edits are searched, and the loop stops at the first match.
        if (watched == m_shipClass || watched == m_shipClass->lineEdit())
            left = ItemField::ShipClass;
        for (int i = 0; i < itemFieldCount && !left; ++i) {
            if (watched == m_lines[std::size_t(i)])
                left = ItemField(i);
        }
        // During a focus-out this is the widget taking the focus, or null if no widget has it.
        QWidget* next = QApplication::focusWidget();
        // Moving among the list, its line edit and its child widgets stays within the ship-class
        // field and does not count as leaving, for example when focus passes from the line edit to
        // the combo box itself.
        const bool within
            = next && left == ItemField::ShipClass && (next == m_shipClass || m_shipClass->isAncestorOf(next));
        // Focus changes caused by window activation or a popup are excluded, so switching windows
        // or opening a menu does not trigger the check.
        if (left && !within && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            forward([&] { m_editor.fieldLeft(*left); });
    }
    // The event is passed on and never consumed, so the field still handles its own focus loss.
    return QDialog::eventFilter(watched, event);
}

template <typename Action> void ItemDialog::forward(Action&& action)
{
    // A signal raised while the widgets are being filled is dropped.
    if (m_showing)
        return;
    action();
    // The refresh shows the action's result, including any focus the editor requested.
    showState();
}

QWidget* ItemDialog::fieldWidget(ItemField field) const
{
    // Description, Category and ShipClass have their own widgets. Every other field maps to its
    // line edit, which is null if none was built.
    switch (field) {
    case ItemField::Description:
        return m_description;
    case ItemField::Category:
        return m_category;
    case ItemField::ShipClass:
        return m_shipClass;
    default:
        return m_lines[std::size_t(field)];
    }
}

void ItemDialog::showState()
{
    m_showing = true;
    // Only fields built by lineField have an entry; the others are null and are filled below.
    for (int i = 0; i < itemFieldCount; ++i) {
        if (QLineEdit* box = m_lines[std::size_t(i)])
            showText(box, m_editor.text(ItemField(i)));
    }
    showText(m_description, m_editor.text(ItemField::Description));
    QStringList shown;
    for (int i = 0; i < m_category->count(); ++i)
        shown << m_category->itemText(i);
    // The category list is rebuilt only when its entries differ from the editor's.
    if (shown != m_editor.categoryList()) {
        m_category->clear();
        m_category->addItems(m_editor.categoryList());
    }
    // Edit texts are rewritten only when they differ from the editor's.
    if (m_category->currentText() != m_editor.text(ItemField::Category))
        m_category->setEditText(m_editor.text(ItemField::Category));
    if (m_shipClass->currentText() != m_editor.text(ItemField::ShipClass))
        m_shipClass->setEditText(m_editor.text(ItemField::ShipClass));

    const QImage& picture = m_editor.picture();
    if (picture.isNull()) {
        m_picture->clear();
    } else {
        QPixmap pixmap = QPixmap::fromImage(picture);
        // Only a picture larger than the box is scaled. A 440 by 200 image becomes 220 by 100,
        // while a 100 by 80 one is shown unscaled and centred.
        if (pixmap.width() > pictureBox.width() || pixmap.height() > pictureBox.height())
            pixmap = pixmap.scaled(pictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_picture->setPixmap(pixmap);
    }
    // A pending focus request is taken once and sent to the field's widget, if the field has one.
    if (const std::optional<ItemField> focus = m_editor.takeFocusRequest()) {
        if (QWidget* target = fieldWidget(*focus))
            target->setFocus();
    }
    m_showing = false;
}

void ItemDialog::run()
{
    // The widgets are filled first so the dialog opens on the editor's state; exec then blocks
    // until the dialog closes.
    showState();
    exec();
}

// Escape and the title bar's close button leave as EXIT does, asking about typed changes first.
void ItemDialog::reject()
{
    // QDialog::reject is not called, so whether the dialog closes is left to the editor's exit
    // action.
    forward([&] { m_editor.exitButton(); });
}

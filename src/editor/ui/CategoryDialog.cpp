/*
 * Builds the modal category dialog and mirrors CategoryEditor in it. Actions go through forward,
 * which calls the editor and then showState, and showState rewrites the fields, lists and value
 * labels from the editor and applies its focus request. While showState fills the widgets,
 * m_showing is set, so their change signals neither reach the editor nor start another refresh.
 * The constructor also gathers every field and button into readingOrder, in layout order, and
 * makes that the tab order.
 */
#include "editor/ui/CategoryDialog.h"

#include "widgets/EditorWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

CategoryDialog::CategoryDialog(CategoryEditor& editor, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("categoryDialog"));
    setWindowTitle(QStringLiteral("CATEGORY INFO"));
    setModal(true);

    auto* content = new QWidget;
    auto* fields = new QGridLayout;
    QWidgetList readingOrder; // the tab order
    int row = 0;
    // Puts the caption in column 0 and the field in column 1, which also spans column 2 unless a
    // browse button takes it. row is shared by reference, so each call fills the next grid row.
    const auto addRow = [&](const char* label, QWidget* field, QWidget* browse = nullptr) {
        auto* caption = new QLabel(QLatin1String(label), content);
        caption->setBuddy(field);
        fields->addWidget(caption, row, 0, Qt::AlignTop);
        fields->addWidget(field, row, 1, 1, browse ? 1 : 2);
        readingOrder << field;
        if (browse) {
            fields->addWidget(browse, row, 2);
            readingOrder << browse;
        }
        ++row;
    };

    addRow("Category Name:", lineField(CategoryField::Name, "Category Name"));

    m_parent = new QComboBox(content);
    m_parent->setObjectName(QStringLiteral("Category Parent Category"));
    // The combo is editable but read-only so that showState can show the editor's parent text even
    // when that text is not one of the list's entries.
    m_parent->setEditable(true);
    m_parent->lineEdit()->setReadOnly(true); // a parent is picked from the list, not typed
    m_parent->setInsertPolicy(QComboBox::NoInsert);
    m_parent->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_parent->setMinimumContentsLength(24);
    // activated comes only from a user's pick, not from showState filling the list.
    connect(m_parent, &QComboBox::activated, this,
        [this](int index) { forward([&] { m_editor.pickParent(m_parent->itemText(index)); }); });
    addRow("Parent Category:", m_parent);

    m_description = new QPlainTextEdit(content);
    m_description->setObjectName(QStringLiteral("Category Page Text"));
    m_description->setTabChangesFocus(true);
    m_description->setMinimumHeight(90);
    // textChanged also fires when showState sets the text, hence the m_showing check. Typing is
    // not routed through forward, so no refresh follows each keystroke.
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_editor.setText(CategoryField::Description, m_description->toPlainText());
    });
    addRow("Description:", m_description);
    // addRow has already advanced row, so row - 1 is the description's row, which takes the extra
    // height.
    fields->setRowStretch(row - 1, 1);

    const auto browseRow
        = [&](const char* label, CategoryField field, const char* tag, void (CategoryEditor::*browse)()) {
              // The tag names the button after its field, for example "Sound File BROWSE".
              auto* b = editorButton(QStringLiteral("BROWSE"), QLatin1String(tag) + QStringLiteral(" BROWSE"), content);
              // browse is a CategoryEditor member function, so each row's button calls its own
              // browse action through forward.
              connect(b, &QPushButton::clicked, this, [this, browse] { forward([&] { (m_editor.*browse)(); }); });
              addRow(label, lineField(field, tag), b);
          };
    browseRow("Cat Style Sheet:", CategoryField::CatStyleSheet, "Category Style Sheet",
        &CategoryEditor::browseCategoryStyleSheet);
    browseRow(
        "Item Style Sheet:", CategoryField::ItemStyleSheet, "Item Style Sheet", &CategoryEditor::browseItemStyleSheet);
    browseRow("Sound File:", CategoryField::SoundFile, "Sound File", &CategoryEditor::browseSoundFile);

    m_orderFields = new QListWidget(content);
    m_orderFields->setObjectName(QStringLiteral("Category Order Fields"));
    m_orderFields->setSelectionMode(QAbstractItemView::MultiSelection);
    m_orderFields->setMinimumHeight(70);
    m_orderFields->setMaximumHeight(140); // the description takes the room the dialog gains
    // Sends every row's selected state, not only the one that changed, and is ignored while
    // showState rebuilds or reselects the list.
    connect(m_orderFields, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_showing)
            return;
        for (int i = 0; i < m_orderFields->count(); ++i)
            m_editor.setOrderFieldSelected(i, m_orderFields->item(i)->isSelected());
    });
    addRow("Order Fields:", m_orderFields);
    fields->setColumnStretch(1, 1);

    auto* save = editorButton(QStringLiteral("SAVE CATEGORY"), QStringLiteral("Save Category"), content);
    auto* view = editorButton(QStringLiteral("VIEW"), QStringLiteral("View Category Page"), content);
    auto* exit = editorButton(QStringLiteral("EXIT"), QStringLiteral("Exit Category"), content);
    connect(save, &QPushButton::clicked, this, [this] { forward([&] { m_editor.save(); }); });
    connect(view, &QPushButton::clicked, this, [this] { forward([&] { m_editor.viewPage(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { forward([&] { m_editor.exitButton(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {save, view, exit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(content);
    layout->addLayout(fields, 1);
    // The colour-group buttons join readingOrder here, after the fields and before the three
    // bottom buttons added below.
    layout->addWidget(makeColourGroups(readingOrder));
    layout->addLayout(buttons);

    readingOrder << save << view << exit;
    setTabOrderOf(readingOrder);

    QMenu* menu = addEditorMenu(this, scrolling(content));
    menu->addAction(QStringLiteral("View Page"), this, [this] { forward([&] { m_editor.viewPage(); }); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Exit"), this, [this] { forward([&] { m_editor.exitMenu(); }); });

    fitToContent(this, content);
}

QLineEdit* CategoryDialog::lineField(CategoryField field, const char* tag)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(tag));
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 36); // a style sheet's full path
    // textEdited fires only on user typing, not when the text is set in code, so no m_showing
    // check is needed.
    connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) { m_editor.setText(field, text); });
    // Only fields built here get an entry; Parent and Description stay null and are handled by
    // their own widgets.
    m_lines[std::size_t(field)] = box;
    return box;
}

QWidget* CategoryDialog::makeColourGroups(QWidgetList& readingOrder)
{
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    // Each title is both the group box's caption and the key that picks its buttons from
    // categoryColorButtons.
    for (const char* title : {"MENU TREE", "PAGE", "ITEMS"}) {
        auto* group = new QGroupBox(QLatin1String(title), host);
        auto* grid = new QGridLayout(group);
        grid->setColumnStretch(1, 1);
        row->addWidget(group);
        // A button, and beside it the value it sets when it sets one.
        const auto addButton = [&](QPushButton* b, std::optional<CategoryValue> value) {
            // Each button goes on a new row below the grid's current rows.
            const int r = grid->rowCount();
            grid->addWidget(b, r, 0);
            readingOrder << b;
            if (!value)
                return;
            auto* label = new QLabel(group);
            label->setObjectName(QStringLiteral("value %1").arg(int(*value)));
            label->setMinimumWidth(70);
            label->setFrameShape(QFrame::StyledPanel);
            grid->addWidget(label, r, 1);
            // showState fills this label from the editor's value with the same index.
            m_valueLabels[std::size_t(*value)] = label;
        };
        const auto addImageButton = [&](const QString& caption, const QString& tag, void (CategoryEditor::*action)(),
                                        std::optional<CategoryValue> value) {
            auto* b = editorButton(caption, tag, group);
            connect(b, &QPushButton::clicked, this, [this, action] { forward([&] { (m_editor.*action)(); }); });
            addButton(b, value);
        };
        // i is the button's index in the whole table, not within its group, and it is what
        // chooseColor receives. For example, the table's third entry calls chooseColor(2)
        // whichever group it is in.
        for (std::size_t i = 0; i < categoryColorButtons.size(); ++i) {
            const CategoryColorButton& c = categoryColorButtons[i];
            if (qstrcmp(c.group, title) != 0)
                continue;
            auto* b = editorButton(QLatin1String(c.caption), QLatin1String(c.tag), group);
            connect(b, &QPushButton::clicked, this, [this, i] { forward([&] { m_editor.chooseColor(int(i)); }); });
            addButton(b, c.value);
        }
        if (qstrcmp(title, "MENU TREE") == 0) {
            addImageButton(QStringLiteral("USE NAME IN INDEX"), QStringLiteral("Use Category Name in Index"),
                &CategoryEditor::useNameInIndex, std::nullopt);
            addImageButton(QStringLiteral("USE IMAGE IN INDEX"), QStringLiteral("Select an IMAGE to use in index"),
                &CategoryEditor::useImageInIndex, CategoryValue::IndexImage);
        } else if (qstrcmp(title, "PAGE") == 0) {
            addImageButton(QStringLiteral("SELECT PAGE IMAGE"), QStringLiteral("Select a Page Image"),
                &CategoryEditor::selectPageImage, CategoryValue::PageImage);
        }
        grid->setRowStretch(grid->rowCount(), 1); // the buttons stay together at the top
    }
    return host;
}

template <typename Action> void CategoryDialog::forward(Action&& action)
{
    // A signal raised while showState fills the widgets is dropped rather than sent back to the
    // editor.
    if (m_showing)
        return;
    action();
    // Refreshing after every action shows whatever the action changed, such as a browsed path or a
    // new focus request.
    showState();
}

void CategoryDialog::showState()
{
    m_showing = true;
    for (int i = 0; i < categoryFieldCount; ++i) {
        if (QLineEdit* box = m_lines[std::size_t(i)])
            showText(box, m_editor.text(CategoryField(i)));
    }
    QStringList shown;
    for (int i = 0; i < m_parent->count(); ++i)
        shown << m_parent->itemText(i);
    // The list is rebuilt only when its entries differ from the editor's.
    if (shown != m_editor.parentList()) {
        m_parent->clear();
        m_parent->addItems(m_editor.parentList());
    }
    // findText gives -1 for a parent that is not in the list, which clears the current index; the
    // next line still shows the text.
    m_parent->setCurrentIndex(m_parent->findText(m_editor.text(CategoryField::Parent), Qt::MatchExactly));
    m_parent->setEditText(m_editor.text(CategoryField::Parent));
    showText(m_description, m_editor.text(CategoryField::Description));

    const QStringList& orderFields = m_editor.orderFields();
    shown.clear();
    for (int i = 0; i < m_orderFields->count(); ++i)
        shown << m_orderFields->item(i)->text();
    if (shown != orderFields) {
        m_orderFields->clear();
        m_orderFields->addItems(orderFields);
    }
    for (int i = 0; i < m_orderFields->count(); ++i)
        m_orderFields->item(i)->setSelected(m_editor.isOrderFieldSelected(i));

    for (int i = 0; i < categoryValueCount; ++i) {
        if (QLabel* label = m_valueLabels[std::size_t(i)])
            showHeldValue(label, m_editor.value(CategoryValue(i)));
    }

    // takeFocusRequest hands over a pending request once. Parent and Description have no line
    // edit, so they map to their own widgets, and a field with no widget is skipped.
    if (const std::optional<CategoryField> focus = m_editor.takeFocusRequest()) {
        QWidget* target = m_lines[std::size_t(*focus)];
        if (*focus == CategoryField::Parent)
            target = m_parent;
        else if (*focus == CategoryField::Description)
            target = m_description;
        if (target)
            target->setFocus();
    }
    m_showing = false;
}

void CategoryDialog::run()
{
    showState();
    // showState runs first so the widgets show the editor's state before exec blocks until the
    // dialog closes.
    exec();
}

// Escape and the title bar's close button leave as EXIT does, asking about typed changes first.
void CategoryDialog::reject()
{
    // QDialog::reject is not called here, so whether the dialog closes is left to the editor's
    // exit action.
    forward([&] { m_editor.exitButton(); });
}

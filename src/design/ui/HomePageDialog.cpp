/*
 * A modal dialog that shows a HomePageEditor's state and sends the user's actions to it. The
 * widgets are built once. showState rewrites every line field, the description, the colour labels
 * and the picture from the editor, and sets m_showing for as long as it runs. While m_showing is
 * set, the description's change handler writes nothing back, and forward ignores button actions.
 * Buttons and menu actions run through forward, which calls the editor and then redraws. EXIT, the
 * Exit menu action and reject call m_editor.exit() directly. readingOrder collects the input
 * widgets in the order they are laid out and is passed to setTabOrderOf.
 */
#include "design/ui/HomePageDialog.h"

#include "widgets/EditorWidgets.h"
#include "widgets/PictureBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The minimum size of the page image box, also passed to showPicture when the picture is drawn.
const QSize pictureBox(200, 150);

} // namespace

HomePageDialog::HomePageDialog(HomePageEditor& editor, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("homePageDialog"));
    setWindowTitle(QStringLiteral("HOME PAGE INFO"));
    setModal(true);

    auto* content = new QWidget;
    QWidgetList readingOrder;

    // Left: the texts, the description taking the room the dialog gains.
    auto* fields = new QGridLayout;
    int row = 0;
    // A field with no browse button spans columns 1 and 2. With a browse button, the field takes
    // column 1 and the button column 2, and the button follows the field in readingOrder.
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
    m_description = new QPlainTextEdit(content);
    m_description->setObjectName(QStringLiteral("Home Page Description"));
    m_description->setLineWrapMode(QPlainTextEdit::NoWrap); // both scroll bars: the text keeps its own lines
    m_description->setTabChangesFocus(true);
    // 48 average character widths wide and 160 pixels high.
    m_description->setMinimumSize(m_description->fontMetrics().averageCharWidth() * 48, 160);
    // textChanged fires for showState's own writes as well as for typing. The m_showing test keeps
    // those writes from being sent back to the editor.
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_editor.setText(HomeField::Description, m_description->toPlainText());
    });
    addRow("DESCRIPTION", m_description);
    // addRow has already advanced row, so row - 1 is the description's row. That row takes the
    // extra height when the dialog grows.
    fields->setRowStretch(row - 1, 1);
    addRow("SITE TITLE", lineField(HomeField::SiteTitle, "Site Title"));
    addRow("META DESCRIPTION", lineField(HomeField::MetaDescription, "Meta Description"));
    addRow("META KEYWORDS", lineField(HomeField::MetaKeywords, "Meta Keywords"));
    addRow("HIDDEN TEXT", lineField(HomeField::HiddenText, "Hidden Text"));
    auto* sound = editorButton(QStringLiteral("BROWSE"), QStringLiteral("Home Sound BROWSE"), content);
    connect(sound, &QPushButton::clicked, this, [this] { forward([&] { m_editor.browseSound(); }); });
    addRow("HOME PAGE SOUND:", lineField(HomeField::SoundFile, "Home Page Sound"), sound);
    fields->setColumnStretch(1, 1);

    // Right: the index colours, the page image, the page colours.
    auto* side = new QVBoxLayout;
    side->addWidget(makeColourGroup("MENU TREE", QStringLiteral("MENU TREE"), readingOrder));
    auto* imageGroup = new QGroupBox(QStringLiteral("PAGE IMAGE"), content);
    auto* imageLayout = new QVBoxLayout(imageGroup);
    m_picture = makePictureBox(QStringLiteral("Page Image"), pictureBox, imageGroup);
    imageLayout->addWidget(m_picture, 1);
    auto* image = editorButton(QStringLiteral("BROWSE"), QStringLiteral("Page Image BROWSE"), imageGroup);
    connect(image, &QPushButton::clicked, this, [this] { forward([&] { m_editor.browseImage(); }); });
    imageLayout->addWidget(image, 0, Qt::AlignHCenter);
    readingOrder << image;
    side->addWidget(imageGroup, 1);
    side->addWidget(makeColourGroup("PAGE", QStringLiteral("PAGE"), readingOrder));

    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(side);

    auto* save = editorButton(QStringLiteral("SAVE PAGE"), QStringLiteral("Save Page"), content);
    auto* view = editorButton(QStringLiteral("VIEW PAGE"), QStringLiteral("View Page"), content);
    auto* exit = editorButton(QStringLiteral("EXIT"), QStringLiteral("Exit Home Page"), content);
    connect(save, &QPushButton::clicked, this, [this] { forward([&] { m_editor.save(); }); });
    connect(view, &QPushButton::clicked, this, [this] { forward([&] { m_editor.viewPage(); }); });
    // EXIT skips forward, so it runs even while m_showing is set, and no redraw follows it.
    connect(exit, &QPushButton::clicked, this, [this] { m_editor.exit(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {save, view, exit})
        buttons->addWidget(b);
    readingOrder << save << view << exit;

    auto* layout = new QVBoxLayout(content);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    setTabOrderOf(readingOrder);

    QMenu* menu = addEditorMenu(this, scrolling(content));
    menu->addAction(QStringLiteral("View Page"), this, [this] { forward([&] { m_editor.viewPage(); }); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Exit"), this, [this] { m_editor.exit(); });

    fitToContent(this, content);
}

// Makes a line field of 36 average character widths and stores it at the field's slot in m_lines,
// where showState finds it. The Description slot is never filled here, so it stays null and
// showState's loop skips it.
QLineEdit* HomePageDialog::lineField(HomeField field, const char* tag)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(tag));
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 36);
    // textEdited fires only for the user's typing, not for showState's writes, so no m_showing
    // test is needed here.
    connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) { m_editor.setText(field, text); });
    m_lines[std::size_t(field)] = box;
    return box;
}

// Adds a row for each homeColorButtons entry whose group string equals group. The button's object
// name joins group and caption. The button sends the entry's index i to chooseColor, while its
// label is stored at the entry's value in m_colorLabels. title is only the box's heading.
QWidget* HomePageDialog::makeColourGroup(const char* group, const QString& title, QWidgetList& readingOrder)
{
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < homeColorButtons.size(); ++i) {
        const HomeColorButton& c = homeColorButtons[i];
        if (qstrcmp(c.group, group) != 0)
            continue;
        const int r = grid->rowCount();
        auto* b = editorButton(
            QLatin1String(c.caption), QStringLiteral("%1 %2").arg(QLatin1String(group), QLatin1String(c.caption)), box);
        connect(b, &QPushButton::clicked, this, [this, i] { forward([&] { m_editor.chooseColor(int(i)); }); });
        grid->addWidget(b, r, 0);
        readingOrder << b;
        auto* label = new QLabel(box);
        label->setObjectName(QStringLiteral("color %1").arg(int(c.value)));
        label->setMinimumWidth(70);
        label->setFrameShape(QFrame::StyledPanel);
        grid->addWidget(label, r, 1);
        m_colorLabels[std::size_t(c.value)] = label;
    }
    return box;
}

// Does nothing while showState is running. Otherwise it runs the editor action and then redraws,
// so the dialog always shows the editor's state after the action.
template <typename Action> void HomePageDialog::forward(Action&& action)
{
    if (m_showing)
        return;
    action();
    showState();
}

void HomePageDialog::showState()
{
    m_showing = true;
    // Slots left null, such as Description's, are skipped.
    for (int i = 0; i < homeFieldCount; ++i) {
        if (QLineEdit* box = m_lines[std::size_t(i)])
            showText(box, m_editor.text(HomeField(i)));
    }
    showText(m_description, m_editor.text(HomeField::Description));
    for (int i = 0; i < homeColorCount; ++i)
        showHeldValue(m_colorLabels[std::size_t(i)], m_editor.color(HomeColor(i)));
    showPicture(m_picture, m_editor.picture(), pictureBox);
    m_showing = false;
}

// Redraws before exec() so the dialog opens on the editor's current state.
void HomePageDialog::run()
{
    showState();
    exec();
}

// Does not call QDialog::reject, so closing the window does not hide the dialog by itself; it only
// asks the editor to exit.
void HomePageDialog::reject()
{
    m_editor.exit();
}

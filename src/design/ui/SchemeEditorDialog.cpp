/*
 * A modal editor for a SchemeEditor. It shows a text field for each SchemeValue that has one, four
 * colour buttons for each colour group, and first, previous, next and last navigation around a
 * position label. Steps that take the Interaction go through act, which reports a DatabaseError
 * through ui.info and then redraws. Add Scheme and the colour buttons call the logic and showState
 * directly, and typing in a field writes to the logic without a redraw. showState fills fields and
 * colour buttons by SchemeValue index and enables them only while the logic has a current row.
 */
#include "design/ui/SchemeEditorDialog.h"

#include "design/ui/SelectSchemeWindow.h"
#include "session/Interaction.h"
#include "store/DatabaseError.h"
#include "text/TextHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The shown fields that are not style sheets, with their labels.
const std::pair<SchemeValue, const char*> plainFields[] = {
    {ThumbHeight, "Thumb Nail Height:"},
    {ThumbWidth, "Thumb Nail Width:"},
};

// A colour button shows its colour as a small square; a picture or no value shows an empty one.
QIcon colorIcon(const QString& value)
{
    // Draws a 16x16 square with a grey outline on a transparent background.
    QPixmap square(16, 16);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setPen(Qt::gray);
    // Only a seven-character value starting with '#' is filled. For example, "#FF0000" gets a
    // filled square, while "#F00" or a picture name gets an outline only.
    if (value.startsWith(QLatin1Char('#')) && value.size() == 7)
        painter.setBrush(QColor::fromString(htmlColor(value)));
    painter.drawRect(0, 0, 15, 15);
    return QIcon(square);
}

} // namespace

SchemeEditorDialog::SchemeEditorDialog(AppState& state, Interaction& ui, ColorChooser& colors, QWidget* parent)
    : QDialog(parent)
    , m_logic(state)
    , m_ui(ui)
    , m_colors(colors)
{
    setObjectName(QStringLiteral("schemesInfo"));
    setWindowTitle(QStringLiteral("SCHEMES INFO"));
    setModal(true);
    // A child of this dialog, reused by every LIST SCHEMES.
    m_select = new SelectSchemeWindow(this);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    QAction* add = file->addAction(QStringLiteral("Add Scheme"));
    add->setObjectName(QStringLiteral("addScheme"));
    connect(add, &QAction::triggered, this, [this] {
        m_logic.addScheme();
        showState();
    });
    QAction* remove = file->addAction(QStringLiteral("Delete Scheme"));
    remove->setObjectName(QStringLiteral("deleteScheme"));
    connect(remove, &QAction::triggered, this, [this] { act([this](Interaction& ui) { m_logic.deleteScheme(ui); }); });
    file->addSeparator();
    QAction* exitAction = file->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("exit"));
    // Exit and EXIT both reject, which hides the dialog and ends exec() in openEditor.
    connect(exitAction, &QAction::triggered, this, &QDialog::reject);

    auto* save = new QPushButton(QStringLiteral("SAVE SCHEME"), this);
    connect(save, &QPushButton::clicked, this, [this] { act([this](Interaction& ui) { m_logic.saveScheme(ui); }); });
    auto* list = new QPushButton(QStringLiteral("LIST SCHEMES"), this);
    connect(list, &QPushButton::clicked, this, [this] {
        act([this](Interaction& ui) {
            // The callback returns the name picked, or the empty text after the list's Exit. What
            // happens next is up to listSchemes.
            m_logic.listSchemes(ui, [this](const QStringList& names) { return m_select->pick(names); });
        });
    });
    auto* exit = new QPushButton(QStringLiteral("EXIT"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(list);
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(makeFields());
    layout->addWidget(makeColorButtons());
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(makeNavigationBar());

    // Enter in a field must not press SAVE SCHEME or any other button by itself.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

// Lays out Scheme Name, then each style sheet with its BROWSE button, then the thumbnail sizes,
// one row each. Every field is stored at its SchemeValue in m_fields. A value given no field keeps
// a null slot, and showState skips it.
QWidget* SchemeEditorDialog::makeFields()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    const auto addField = [&](SchemeValue v, const char* label) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(schemeValueFields[v]));
        auto* caption = new QLabel(QLatin1String(label), box);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        // textEdited fires only for typing, so showState's setText does not loop back into
        // setValue.
        connect(edit, &QLineEdit::textEdited, this, [this, v](const QString& text) { m_logic.setValue(v, text); });
        m_fields[v] = edit;
        ++row;
        return edit;
    };
    addField(SchemeName, "Scheme Name:");
    for (const StyleSheetBrowse& sheet : styleSheetBrowses) {
        QLineEdit* edit = addField(sheet.value, sheet.label);
        // 48 widths of 'x', room for a long style sheet path.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
        auto* browse = new QPushButton(QStringLiteral("BROWSE"), box);
        browse->setObjectName(QStringLiteral("browse ") + edit->objectName());
        // addField has already advanced row, so row - 1 puts BROWSE beside the field just made.
        grid->addWidget(browse, row - 1, 2);
        connect(browse, &QPushButton::clicked, this,
            [this, v = sheet.value] { act([this, v](Interaction& ui) { m_logic.browseStyleSheet(v, ui); }); });
    }
    for (const auto& [value, label] : plainFields) {
        QLineEdit* edit = addField(value, label);
        // Capped at ten digit widths.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

// Builds one column per colour group, with the heading in row 0 and the four buttons in rows 1 to
// 4. A group's four values are consecutive: if group.first is k, the buttons set k to k+3,
// captioned in the order of colorButtonCaptions.
QWidget* SchemeEditorDialog::makeColorButtons()
{
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    int column = 0;
    for (const ColorGroup& group : colorGroups) {
        auto* heading = new QLabel(QLatin1String(group.heading), box);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, column);
        for (int kind = 0; kind < 4; ++kind) {
            const auto v = SchemeValue(group.first + kind);
            auto* button = new QPushButton(QLatin1String(colorButtonCaptions[kind]), box);
            button->setObjectName(QLatin1String(schemeValueFields[v]));
            grid->addWidget(button, kind + 1, column);
            connect(button, &QPushButton::clicked, this, [this, v] {
                // Opens the shared colour chooser for this value through the logic, then redraws
                // so the button shows the new colour.
                m_logic.chooseColor(v, m_colors);
                showState();
            });
            m_colorButtons[v] = button;
        }
        ++column;
    }
    return box;
}

QWidget* SchemeEditorDialog::makeNavigationBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("navigationBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_position = new QLabel(bar);
    m_position->setObjectName(QStringLiteral("position"));
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setFrameShape(QFrame::Panel);
    m_position->setFrameShadow(QFrame::Sunken);
    // moves and icons are parallel arrays, matched by index i.
    const std::pair<const char*, void (SchemeEditor::*)(Interaction&)> moves[] = {
        {"first", &SchemeEditor::moveFirst},
        {"previous", &SchemeEditor::movePrevious},
        {"next", &SchemeEditor::moveNext},
        {"last", &SchemeEditor::moveLast},
    };
    const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
        {"|<", QStyle::SP_MediaSkipBackward},
        {"<", QStyle::SP_MediaSeekBackward},
        {">", QStyle::SP_MediaSeekForward},
        {">|", QStyle::SP_MediaSkipForward},
    };
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(moves[i].first));
        button->setText(QLatin1String(icons[i].first));
        button->setIcon(style()->standardIcon(icons[i].second));
        button->setToolTip(QLatin1String(moves[i].first));
        connect(button, &QToolButton::clicked, this,
            [this, move = moves[i].second] { act([this, move](Interaction& ui) { (m_logic.*move)(ui); }); });
        // The position label goes in before the third button, giving |<, <, position, >, >|. The
        // label takes all the spare width.
        if (i == 2)
            layout->addWidget(m_position, 1);
        layout->addWidget(button);
    }
    return bar;
}

// Redraws after the step either succeeds or fails with a DatabaseError. Any other exception passes
// on and skips the redraw.
void SchemeEditorDialog::act(const std::function<void(Interaction&)>& step)
{
    Interaction& ui = m_ui;
    try {
        step(ui);
    } catch (const DatabaseError& error) {
        // config.mdb could not be read: the user hears why, and the dialog shows what it still holds.
        ui.info(error.text());
    }
    showState();
}

void SchemeEditorDialog::openEditor()
{
    // open runs through act, so a database error is reported and the dialog still opens on
    // whatever the logic holds.
    act([this](Interaction& ui) { m_logic.open(ui); });
    exec();
}

void SchemeEditorDialog::showState()
{
    const bool row = m_logic.hasCurrentRow();
    for (int v = 0; v < schemeValueCount; ++v) {
        const QString& value = m_logic.value(SchemeValue(v));
        if (QLineEdit* edit = m_fields[v]) {
            // Writes only when the text differs, so a redraw does not move the cursor in the field
            // being typed in.
            if (edit->text() != value)
                edit->setText(value);
            // Fields and colour buttons can be used only while the logic has a current row.
            edit->setEnabled(row);
        }
        if (QPushButton* button = m_colorButtons[v]) {
            button->setIcon(colorIcon(value));
            button->setToolTip(value);
            button->setEnabled(row);
        }
    }
    // A new row is tested first, so it reads "New Scheme". Otherwise the label reads, for example,
    // "Scheme 2 of 5", or "No Schemes" when there is no row.
    if (m_logic.isNewRow())
        m_position->setText(QStringLiteral("New Scheme"));
    else if (!row)
        m_position->setText(QStringLiteral("No Schemes"));
    else
        m_position->setText(QStringLiteral("Scheme %1 of %2").arg(m_logic.position()).arg(m_logic.rowCount()));
    // Focus moves to the name field only when the logic asks for it.
    if (m_logic.takeNameFocus())
        m_fields[SchemeName]->setFocus();
}

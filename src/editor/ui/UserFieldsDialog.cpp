/*
 * Builds a modal dialog with one multi-line box per user-defined field of the item being edited.
 * Each keystroke is written straight to the ItemEditor, so EXIT only has to close the dialog.
 */
#include "editor/ui/UserFieldsDialog.h"

#include "widgets/EditorWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

UserFieldsDialog::UserFieldsDialog(ItemEditor& editor, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("userFieldsDialog"));
    setWindowTitle(QStringLiteral("USER DEFINED FIELDS"));
    setModal(true);
    auto* grid = new QGridLayout;
    for (int n = 0; n < userFieldCount; ++n) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QStringLiteral("User Defined Field %1").arg(n + 1));
        // Tab moves between the boxes instead of inserting a tab character.
        box->setTabChangesFocus(true);
        box->setMinimumSize(320, 60);
        auto* label = new QLabel(QStringLiteral("USER FIELD %1:").arg(n + 1), this);
        label->setBuddy(box);
        grid->addWidget(label, n, 0, Qt::AlignTop);
        grid->addWidget(box, n, 1);
        // All rows stretch equally when the dialog is resized.
        grid->setRowStretch(n, 1);
        // textChanged also fires when showState fills the boxes. The m_showing flag keeps that
        // fill from writing the same values back into the editor.
        connect(box, &QPlainTextEdit::textChanged, this, [this, n, box] {
            if (!m_showing)
                m_editor.setUserField(n, box->toPlainText());
        });
        m_texts[std::size_t(n)] = box;
    }
    grid->setColumnStretch(1, 1);
    auto* exit = new QPushButton(QStringLiteral("EXIT"), this);
    exit->setObjectName(QStringLiteral("Exit User Defined Fields"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
}

void UserFieldsDialog::showState()
{
    m_showing = true;
    for (int n = 0; n < userFieldCount; ++n)
        showText(m_texts[std::size_t(n)], m_editor.userField(n));
    m_showing = false;
}

void UserFieldsDialog::run()
{
    showState();
    // Focus starts on the first field at every opening.
    m_texts[0]->setFocus();
    exec();
}

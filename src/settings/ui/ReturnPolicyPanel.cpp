/*
 * Builds the Return Policy page: a plain text editor whose every change is copied into
 * ReturnPolicySettings, and an Update button that runs the settings' update with the session's
 * state and interaction. load has the settings load and then shows their text in the editor.
 */
#include "settings/ui/ReturnPolicyPanel.h"

#include "settings/ReturnPolicySettings.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReturnPolicyPanel::ReturnPolicyPanel(ReturnPolicySettings& logic, SessionContext context, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("returnPolicyPanel"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Company Return Policy"));
    m_text->setMinimumSize(480, 300);
    // textChanged also fires for setPlainText, so showState's write is passed back to setText with
    // the same text.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_logic.setText(m_text->toPlainText()); });
    auto* update = new QPushButton(QStringLiteral("UPDATE"), this);
    connect(update, &QPushButton::clicked, this, [this] { m_logic.update(m_context.state, m_context.ui); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(update, 0, Qt::AlignHCenter);
}

void ReturnPolicyPanel::load()
{
    m_logic.load(m_context.state, m_context.ui);
    showState();
}

void ReturnPolicyPanel::showState()
{
    // Comparing first avoids resetting the editor's cursor and undo history when the text is
    // already the same.
    if (m_text->toPlainText() != m_logic.text())
        m_text->setPlainText(m_logic.text());
}

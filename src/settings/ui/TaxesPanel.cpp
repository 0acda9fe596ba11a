/*
 * Builds the Taxes page: a list of taxable states, a read-only rate box, and add and delete
 * buttons. Moving to a state row passes it to clickState with the session's state and interaction,
 * then shows the rate. Add and delete run the settings' action and then showState, which refills
 * the list through showEntries and sets the rate text.
 */
#include "settings/ui/TaxesPanel.h"

#include "settings/TaxSettings.h"
#include "widgets/ListWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TaxesPanel::TaxesPanel(TaxSettings& logic, SessionContext context, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("taxesPanel"));
    m_states = new QListWidget(this);
    m_states->setObjectName(QStringLiteral("states"));
    m_states->setMinimumSize(200, 240);
    connect(m_states, &QListWidget::currentRowChanged, this, [this](int row) {
        m_logic.clickState(m_context.state, m_context.ui, row);
        // Only the rate is refreshed here, so the list is not refilled while its current row is
        // changing.
        m_rate->setText(m_logic.rateText());
    });
    m_rate = new QLineEdit(this);
    m_rate->setObjectName(QStringLiteral("taxRate"));
    // The rate is only shown here and cannot be typed into.
    m_rate->setReadOnly(true);

    auto* add = new QPushButton(QStringLiteral("ADD NEW STATE"), this);
    connect(add, &QPushButton::clicked, this, [this] {
        m_logic.addState(m_context.state, m_context.ui);
        showState();
    });
    auto* remove = new QPushButton(QStringLiteral("DELETE STATE"), this);
    connect(remove, &QPushButton::clicked, this, [this] {
        m_logic.deleteState(m_context.state, m_context.ui);
        showState();
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CURRENT TAXABLE STATES"), this), 0, 0);
    // The list spans rows 1 to 4, and row 4 takes the spare height, so the rate and buttons stay
    // at the top.
    layout->addWidget(m_states, 1, 0, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("TAX RATE"), this), 0, 1);
    layout->addWidget(m_rate, 1, 1);
    layout->addWidget(add, 2, 1);
    layout->addWidget(remove, 3, 1);
    layout->setRowStretch(4, 1);
}

void TaxesPanel::load()
{
    m_logic.load(m_context.state, m_context.ui);
    showState();
}

void TaxesPanel::showState()
{
    showEntries(m_states, m_logic.states(), m_logic.selected());
    m_rate->setText(m_logic.rateText());
}

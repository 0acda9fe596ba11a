/*
 * Builds the Credit Cards page: a list of card types beside add and delete buttons. A change of
 * current row goes straight to CardSettings::select. The buttons run the settings' add or delete
 * with the session's state and interaction, then call showState. showState hands the list, the
 * card names and the selected row to showEntries. load has the settings load and then refreshes
 * the same way.
 */
#include "settings/ui/CreditCardsPanel.h"

#include "settings/CardSettings.h"
#include "widgets/ListWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CreditCardsPanel::CreditCardsPanel(CardSettings& logic, SessionContext context, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("creditCardsPanel"));
    m_cards = new QListWidget(this);
    m_cards->setObjectName(QStringLiteral("cards"));
    m_cards->setMinimumSize(240, 240);
    connect(m_cards, &QListWidget::currentRowChanged, this, [this](int row) { m_logic.select(row); });

    auto* add = new QPushButton(QStringLiteral("ADD CARD"), this);
    connect(add, &QPushButton::clicked, this, [this] {
        m_logic.addCard(m_context.state, m_context.ui);
        showState();
    });
    auto* remove = new QPushButton(QStringLiteral("DELETE CARD"), this);
    connect(remove, &QPushButton::clicked, this, [this] {
        m_logic.deleteCard(m_context.state, m_context.ui);
        showState();
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CURRENT CARD TYPES"), this), 0, 0);
    // The list spans rows 1 to 3, and row 3 takes the spare height, so both buttons stay at the
    // top beside it.
    layout->addWidget(m_cards, 1, 0, 3, 1);
    layout->addWidget(add, 1, 1);
    layout->addWidget(remove, 2, 1);
    layout->setRowStretch(3, 1);
}

void CreditCardsPanel::load()
{
    m_logic.load(m_context.state, m_context.ui);
    showState();
}

void CreditCardsPanel::showState()
{
    showEntries(m_cards, m_logic.cards(), m_logic.selected());
}

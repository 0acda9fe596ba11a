/*
 * Declares the Credit Cards page widget, which keeps a reference to its CardSettings, a copy of
 * the session context and the card list.
 */
#pragma once

#include "session/SessionContext.h"

#include <QWidget>

class CardSettings;
class QListWidget;

// The "Credit Cards" page.
class CreditCardsPanel : public QWidget
{
    Q_OBJECT
public:
    CreditCardsPanel(CardSettings& logic, SessionContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    CardSettings& m_logic;
    SessionContext m_context;
    QListWidget* m_cards = nullptr;
};

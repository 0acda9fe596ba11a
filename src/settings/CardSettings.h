#pragma once

#include <QStringList>

struct AppState;
class Interaction;

// The "Credit Cards" page: the accepted card types in stored order, ADD CARD and DELETE CARD.
class CardSettings
{
public:
    void load(AppState& state, Interaction& ui);
    void select(int index) { m_selected = (index >= 0 && index < m_cards.size()) ? index : -1; }
    void addCard(AppState& state, Interaction& ui);
    void deleteCard(AppState& state, Interaction& ui);

    const QStringList& cards() const { return m_cards; }
    // -1 when no entry is selected.
    int selected() const { return m_selected; }

private:
    void refresh(AppState& state);

    QStringList m_cards;
    int m_selected = -1;
};

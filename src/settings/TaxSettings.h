#pragma once

#include <QString>
#include <QStringList>

struct AppState;
class Interaction;

// The "Taxes" page: the taxable states in stored order, the rate of the state clicked last, ADD NEW STATE and
// DELETE STATE.
class TaxSettings
{
public:
    void load(AppState& state, Interaction& ui);
    void clickState(AppState& state, Interaction& ui, int index);
    void addState(AppState& state, Interaction& ui);
    void deleteState(AppState& state, Interaction& ui);

    const QStringList& states() const { return m_states; }
    // -1 when no entry is selected.
    int selected() const { return m_selected; }
    const QString& rateText() const { return m_rateText; }

private:
    void refresh(AppState& state);

    QStringList m_states;
    int m_selected = -1;
    QString m_rateText;
};

#pragma once

#include "settings/ui/PanelContext.h"

#include <QWidget>

class CardSettings;
class QListWidget;

// The "Credit Cards" page.
class CreditCardsPanel : public QWidget
{
    Q_OBJECT
public:
    CreditCardsPanel(CardSettings& logic, PanelContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    CardSettings& m_logic;
    PanelContext m_context;
    QListWidget* m_cards = nullptr;
};

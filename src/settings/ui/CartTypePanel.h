#pragma once

#include "settings/ui/PanelContext.h"

#include <QWidget>

class CartTypeSettings;
class QButtonGroup;

// The "Cart Type" page.
class CartTypePanel : public QWidget
{
    Q_OBJECT
public:
    CartTypePanel(CartTypeSettings& logic, PanelContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    CartTypeSettings& m_logic;
    PanelContext m_context;
    QButtonGroup* m_options = nullptr;
};

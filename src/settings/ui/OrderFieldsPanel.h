#pragma once

#include "settings/ui/PanelContext.h"

#include <QWidget>

class OrderFieldSettings;
class QComboBox;
class QTableWidget;

// The "Order Fields" page.
class OrderFieldsPanel : public QWidget
{
    Q_OBJECT
public:
    OrderFieldsPanel(OrderFieldSettings& logic, PanelContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    void showOptions();

    OrderFieldSettings& m_logic;
    PanelContext m_context;
    QComboBox* m_name = nullptr;
    QTableWidget* m_options = nullptr;
};

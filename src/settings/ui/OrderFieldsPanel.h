/*
 * Declares the Order Fields page widget; showOptions redraws only the options table, for when the
 * typed field name changes and the name box must not be redrawn.
 */
#pragma once

#include "session/SessionContext.h"

#include <QWidget>

class OrderFieldSettings;
class QComboBox;
class QTableWidget;

// The "Order Fields" page.
class OrderFieldsPanel : public QWidget
{
    Q_OBJECT
public:
    OrderFieldsPanel(OrderFieldSettings& logic, SessionContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    void showOptions();

    OrderFieldSettings& m_logic;
    SessionContext m_context;
    QComboBox* m_name = nullptr;
    QTableWidget* m_options = nullptr;
};

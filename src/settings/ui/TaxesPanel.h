/*
 * Declares the Taxes page widget, which keeps its TaxSettings reference, a copy of the session
 * context, the state list and the rate box.
 */
#pragma once

#include "session/SessionContext.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class TaxSettings;

// The "Taxes" page.
class TaxesPanel : public QWidget
{
    Q_OBJECT
public:
    TaxesPanel(TaxSettings& logic, SessionContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    TaxSettings& m_logic;
    SessionContext m_context;
    QListWidget* m_states = nullptr;
    QLineEdit* m_rate = nullptr;
};

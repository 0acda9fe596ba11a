#pragma once

#include "settings/ui/PanelContext.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class TaxSettings;

// The "Taxes" page.
class TaxesPanel : public QWidget
{
    Q_OBJECT
public:
    TaxesPanel(TaxSettings& logic, PanelContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    TaxSettings& m_logic;
    PanelContext m_context;
    QListWidget* m_states = nullptr;
    QLineEdit* m_rate = nullptr;
};

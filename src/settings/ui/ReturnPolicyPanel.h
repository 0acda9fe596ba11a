#pragma once

#include "settings/ui/PanelContext.h"

#include <QWidget>

class QPlainTextEdit;
class ReturnPolicySettings;

// The "Return Policy" page.
class ReturnPolicyPanel : public QWidget
{
    Q_OBJECT
public:
    ReturnPolicyPanel(ReturnPolicySettings& logic, PanelContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    ReturnPolicySettings& m_logic;
    PanelContext m_context;
    QPlainTextEdit* m_text = nullptr;
};

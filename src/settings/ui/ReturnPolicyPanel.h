/*
 * Declares the Return Policy page widget, which keeps its ReturnPolicySettings reference, a copy
 * of the session context and the text editor.
 */
#pragma once

#include "session/SessionContext.h"

#include <QWidget>

class QPlainTextEdit;
class ReturnPolicySettings;

// The "Return Policy" page.
class ReturnPolicyPanel : public QWidget
{
    Q_OBJECT
public:
    ReturnPolicyPanel(ReturnPolicySettings& logic, SessionContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    ReturnPolicySettings& m_logic;
    SessionContext m_context;
    QPlainTextEdit* m_text = nullptr;
};

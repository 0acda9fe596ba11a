/*
 * Declares the Cart Type page widget, which keeps a reference to its CartTypeSettings, a copy of
 * the session context and a button group.
 */
#pragma once

#include "session/SessionContext.h"

#include <QWidget>

class CartTypeSettings;
class QButtonGroup;

// The "Cart Type" page.
class CartTypePanel : public QWidget
{
    Q_OBJECT
public:
    CartTypePanel(CartTypeSettings& logic, SessionContext context, QWidget* parent = nullptr);

    void load();
    void showState();

private:
    CartTypeSettings& m_logic;
    SessionContext m_context;
    QButtonGroup* m_options = nullptr;
};

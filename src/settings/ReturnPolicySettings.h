#pragma once

#include <QString>

struct AppState;
class Interaction;

// The "Return Policy" page: one text, loaded when shown and saved by "UPDATE".
class ReturnPolicySettings
{
public:
    void load(AppState& state, Interaction& ui);
    void update(AppState& state, Interaction& ui);

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

private:
    QString m_text;
};

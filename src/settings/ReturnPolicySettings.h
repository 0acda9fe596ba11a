#pragma once

#include <QString>

struct AppState;
class Interaction;

// The "Return Policy" page: one text, loaded when shown and saved by "UPDATE".
class ReturnPolicySettings
{
public:
    void load(AppState& state, Interaction& ui);
    // Whether the text was stored.
    bool update(AppState& state, Interaction& ui);
    // The text differs from what was loaded or last stored; a text box's own line ends do not count.
    bool hasChanges() const;

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

private:
    QString m_text;
    QString m_stored;
};

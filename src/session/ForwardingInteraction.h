/*
 * Passes each Interaction call on, unchanged, to a target held by pointer, so setTarget can swap
 * who answers while callers keep one reference to this object. Every virtual is overridden,
 * including those with defaults in Interaction, so the target's own askYesNoCancel,
 * promptWithText, chooseFolder, openInBrowser and confirmReport run instead of the base defaults.
 * This object does not own the target, which must stay alive while it is the target.
 */
#pragma once

#include "session/Interaction.h"

// Passes everything on to another Interaction, which can be replaced at any time (tests script the main window's
// user this way); logic keeps one reference to this object for its whole life.
class ForwardingInteraction : public Interaction
{
public:
    explicit ForwardingInteraction(Interaction& target)
        : m_target(&target)
    { }

    // Takes effect from the next call; a call already running on the old target finishes there.
    void setTarget(Interaction& target) { m_target = &target; }
    Interaction& target() const { return *m_target; }

    void info(const QString& text) override { m_target->info(text); }
    void plain(const QString& text) override { m_target->plain(text); }
    bool ask(const QString& text) override { return m_target->ask(text); }
    // masked is passed on explicitly, so the target gets the caller's value rather than a default
    // of its own.
    std::optional<QString> prompt(const QString& text, const QString& title, bool masked = false) override
    {
        return m_target->prompt(text, title, masked);
    }
    std::optional<QString> chooseFile(const QString& startDir, const QString& filter) override
    {
        return m_target->chooseFile(startDir, filter);
    }
    void status(const QString& text) override { m_target->status(text); }
    void progress(int done, int total) override { m_target->progress(done, total); }
    void busy(bool on) override { m_target->busy(on); }
    void beep() override { m_target->beep(); }
    void pumpEvents() override { m_target->pumpEvents(); }
    Answer askYesNoCancel(const QString& text) override { return m_target->askYesNoCancel(text); }
    std::optional<QString> promptWithText(const QString& text, const QString& title, const QString& typed) override
    {
        return m_target->promptWithText(text, title, typed);
    }
    std::optional<QString> chooseFolder(const QString& startDir) override { return m_target->chooseFolder(startDir); }
    void openInBrowser(const QString& address) override { m_target->openInBrowser(address); }
    bool confirmReport(const QString& title, const QString& heading, const QString& text, const QString& goAhead,
        bool allowed) override
    {
        return m_target->confirmReport(title, heading, text, goAhead, allowed);
    }

private:
    // A pointer rather than a reference so setTarget can rebind it; it is never null, since both
    // ways of setting it take a reference.
    Interaction* m_target;
};

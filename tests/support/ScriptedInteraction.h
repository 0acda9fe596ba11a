#pragma once

#include "session/Interaction.h"

#include <QObject>
#include <QQueue>
#include <QStringList>
#include <functional>

struct AppState;

// Records every call as one line of `log` ("info: TEXT", "ask: TEXT", "ask3: TEXT", "browser: ADDRESS", ...) and
// answers questions, prompts and file choices from queues; an empty queue answers No / cancel.
class ScriptedInteraction : public Interaction
{
public:
    QStringList log;
    QQueue<bool> answers;
    QQueue<Answer> threeWayAnswers; // an empty queue answers Cancel
    QQueue<std::optional<QString>> promptAnswers;
    QQueue<std::optional<QString>> fileAnswers;
    QQueue<std::optional<QString>> folderAnswers;
    QQueue<bool> reportAnswers; // an empty queue answers Cancel
    QStringList reports; // the texts confirmReport showed; its log line is "report: HEADING"
    int busyDepth = 0;
    // Called on every status text and every "let window events run", so a test can act in mid-run (press STOP).
    std::function<void(const QString&)> onStatus;
    std::function<void()> onPumpEvents;

    // Only the message boxes (info, plain, ask), in order.
    QStringList messages() const;

    void info(const QString& text) override;
    void plain(const QString& text) override;
    bool ask(const QString& text) override;
    std::optional<QString> prompt(const QString& text, const QString& title, bool masked) override;
    std::optional<QString> promptWithText(const QString& text, const QString& title, const QString& typed) override;
    std::optional<QString> chooseFile(const QString& startDir, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& startDir) override;
    void status(const QString& text) override;
    void progress(int done, int total) override;
    void busy(bool on) override;
    void beep() override;
    void pumpEvents() override;
    Answer askYesNoCancel(const QString& text) override;
    void openInBrowser(const QString& address) override;
    bool confirmReport(const QString& title, const QString& heading, const QString& text, const QString& goAhead,
        bool allowed) override;

    // Records the session's requests for a settings page as "page: N" lines, in order with the messages; a window
    // connected to the same signal still switches its tabs.
    void recordPageSwitches(AppState& state);

private:
    QObject m_receiver; // ends the connections when this object goes
};

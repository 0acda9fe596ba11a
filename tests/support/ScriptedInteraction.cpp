/*
 * Implements the scripted Interaction for tests. Each call adds one tagged line to log, and each
 * question takes its answer from the front of its own queue, falling back to No, Cancel or nullopt
 * when that queue is empty. Tests read the whole log afterwards, or only the message boxes through
 * messages(). onStatus and onPumpEvents let a test run code in the middle of a session.
 * recordPageSwitches adds the session's page requests to the same log, so their order against the
 * messages shows.
 */
#include "support/ScriptedInteraction.h"
#include "session/AppState.h"

// Filters log by prefix, so status, prompt, file, folder, beep, browser, report and page lines
// drop out; ask3 lines stay as well as info, plain and ask.
QStringList ScriptedInteraction::messages() const
{
    QStringList out;
    for (const QString& line : log) {
        if (line.startsWith(QLatin1String("info: ")) || line.startsWith(QLatin1String("plain: "))
            || line.startsWith(QLatin1String("ask: ")) || line.startsWith(QLatin1String("ask3: ")))
            out << line;
    }
    return out;
}

void ScriptedInteraction::info(const QString& text)
{
    log << QStringLiteral("info: ") + text;
}

void ScriptedInteraction::plain(const QString& text)
{
    log << QStringLiteral("plain: ") + text;
}

bool ScriptedInteraction::ask(const QString& text)
{
    log << QStringLiteral("ask: ") + text;
    // An empty answers queue gives false, the No answer.
    return answers.isEmpty() ? false : answers.dequeue();
}

std::optional<QString> ScriptedInteraction::prompt(const QString& text, const QString& title, bool masked)
{
    log << QStringLiteral("prompt: ") + text + (masked ? QStringLiteral(" (masked)") : QString()) + QStringLiteral(" [")
            + title + QStringLiteral("]");
    return promptAnswers.isEmpty() ? std::nullopt : promptAnswers.dequeue();
}

std::optional<QString> ScriptedInteraction::promptWithText(
    const QString& text, const QString& title, const QString& typed)
{
    // With nothing typed, the call is logged and answered exactly as an unmasked prompt, so both
    // take their answers from promptAnswers.
    if (typed.isEmpty())
        return prompt(text, title, false);
    log << QStringLiteral("prompt: ") + text + QStringLiteral(" [") + title + QStringLiteral("] typed: ") + typed;
    return promptAnswers.isEmpty() ? std::nullopt : promptAnswers.dequeue();
}

std::optional<QString> ScriptedInteraction::chooseFolder(const QString& startDir)
{
    log << QStringLiteral("chooseFolder: ") + startDir;
    return folderAnswers.isEmpty() ? std::nullopt : folderAnswers.dequeue();
}

std::optional<QString> ScriptedInteraction::chooseFile(const QString& startDir, const QString& filter)
{
    log << QStringLiteral("chooseFile: ") + startDir + QStringLiteral(" [") + filter + QStringLiteral("]");
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
}

void ScriptedInteraction::status(const QString& text)
{
    log << QStringLiteral("status: ") + text;
    // The hook runs after the line is logged, so a test that reads log inside onStatus already
    // sees this status.
    if (onStatus)
        onStatus(text);
}

// Progress is neither logged nor answered.
void ScriptedInteraction::progress(int, int) { }

void ScriptedInteraction::busy(bool on)
{
    // busyDepth counts nesting: each busy(true) adds one and each busy(false) takes one off, so a
    // balanced run ends at zero.
    busyDepth += on ? 1 : -1;
}

void ScriptedInteraction::beep()
{
    log << QStringLiteral("beep");
}

void ScriptedInteraction::pumpEvents()
{
    if (onPumpEvents)
        onPumpEvents();
}

void ScriptedInteraction::recordPageSwitches(AppState& state)
{
    // The connection is owned by m_receiver, so it ends with this object; the page number goes
    // into the same log as the messages, keeping their order.
    QObject::connect(&state.events, &SessionEvents::settingsPageRequested, &m_receiver,
        [this](int page) { log << QStringLiteral("page: %1").arg(page); });
}

Interaction::Answer ScriptedInteraction::askYesNoCancel(const QString& text)
{
    log << QStringLiteral("ask3: ") + text;
    return threeWayAnswers.isEmpty() ? Answer::Cancel : threeWayAnswers.dequeue();
}

void ScriptedInteraction::openInBrowser(const QString& address)
{
    log << QStringLiteral("browser: ") + address;
}

bool ScriptedInteraction::confirmReport(
    const QString& title, const QString& heading, const QString& text, const QString& goAhead, bool allowed)
{
    (void)title, (void)goAhead;
    log << QStringLiteral("report: ") + heading;
    reports << text;
    // A press counts only when allowed is true, and an empty queue is no press; the title and the
    // go-ahead text are not recorded.
    const bool pressed = reportAnswers.isEmpty() ? false : reportAnswers.dequeue();
    return pressed && allowed;
}

#pragma once

#include "session/Interaction.h"

#include <QHash>
#include <QQueue>
#include <cstdio>

// The command line's side of the seam: every message is one line on standard error, status texts are prefixed
// "status: ", questions are answered from options given beforehand (No when none), file choices from a queue,
// prompts from answers given beforehand or else, on a terminal, typed there (unseen when masked).
class CliInteraction : public Interaction
{
public:
    explicit CliInteraction(FILE* out = stderr)
        : m_out(out)
    { }

    QHash<QString, bool> answers; // question text -> answer
    QHash<QString, bool> answersByEnding; // the last words of a question whose first part varies -> answer
    QQueue<QString> fileAnswers;
    QHash<QString, QString> promptAnswers; // prompt text -> answer; each is used once

    void info(const QString& text) override { line(text); }
    void plain(const QString& text) override { line(text); }
    bool ask(const QString& text) override;
    std::optional<QString> prompt(const QString& text, const QString& title, bool masked) override;
    std::optional<QString> chooseFile(const QString&, const QString&) override;
    void status(const QString& text) override { line(QStringLiteral("status: ") + text); }
    void progress(int, int) override { }
    void busy(bool) override { }
    void beep() override { }
    void pumpEvents() override { }

    // One more line of output, such as a server's reply.
    void line(const QString& text);

private:
    FILE* m_out;
};

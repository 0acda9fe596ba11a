/*
 * Stands in for a person on command-line runs: questions and file choices come from preset
 * answers, and each message is written as one line.
 */
#include "app/CliInteraction.h"

bool CliInteraction::ask(const QString& text)
{
    const bool answer = answers.value(text, false);
    line(text + (answer ? QStringLiteral(" yes") : QStringLiteral(" no")));
    return answer;
}

std::optional<QString> CliInteraction::chooseFile(const QString&, const QString&)
{
    if (fileAnswers.isEmpty())
        return std::nullopt;
    return fileAnswers.dequeue();
}

void CliInteraction::line(const QString& text)
{
    QString oneLine = text;
    // CRLF is replaced first, so a Windows line break becomes one space, not two.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ');
    std::fputs(oneLine.toLocal8Bit().constData(), m_out);
    std::fputc('\n', m_out);
}

/*
 * Gives the command line its answers to questions, prompts and file choices, and writes every
 * message as one escaped line to the chosen stream. Prompts take a prepared answer first and read
 * from the terminal only when standard input is one.
 */
#include "session/CliInteraction.h"

#include "text/ControlEscape.h"

#include <algorithm>
#include <string>
#include <termios.h>
#include <unistd.h>

bool CliInteraction::ask(const QString& text)
{
    bool answer = answers.value(text, false);
    // An exact question match wins; otherwise the last ending that matches, in the hash's
    // iteration order, decides, and with no match the answer is No.
    if (!answers.contains(text)) {
        for (auto it = answersByEnding.cbegin(); it != answersByEnding.cend(); ++it) {
            if (text.endsWith(it.key()))
                answer = it.value();
        }
    }
    line(text + (answer ? QStringLiteral(" yes") : QStringLiteral(" no")));
    return answer;
}

std::optional<QString> CliInteraction::prompt(const QString& text, const QString&, bool masked)
{
    if (promptAnswers.contains(text))
        return promptAnswers.take(text);
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    std::fputs(text.toLocal8Bit().constData(), m_out);
    std::fflush(m_out);
    termios saved {};
    // Echo is turned off only for masked prompts and only when the terminal settings could be
    // read, so that they can be put back below.
    const bool hidden = masked && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hidden) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string typed;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        typed.push_back(char(c));
    if (hidden) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputc('\n', m_out);
    }
    const QString answer = QString::fromLocal8Bit(typed.data(), qsizetype(typed.size()));
    // The typed bytes are overwritten before the buffer is freed.
    std::fill(typed.begin(), typed.end(), '\0');
    // End of input with nothing typed counts as giving up; an empty line ended by Enter is an
    // empty answer.
    if (c == EOF && answer.isEmpty())
        return std::nullopt;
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
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ');
    // Text from a server or a file name may hold terminal escapes: shown, never obeyed.
    oneLine = escapeControlCharacters(oneLine);
    std::fputs(oneLine.toLocal8Bit().constData(), m_out);
    std::fputc('\n', m_out);
}

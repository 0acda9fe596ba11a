#include "transmit/FtpClient.h"

#include <QRegularExpression>

QString FtpResult::lastReply() const
{
    if (replies.isEmpty())
        return error;
    // A reply may span lines; the one before it ends with a line of its code and a blank ("226 Done").
    static const QRegularExpression finalLine(QStringLiteral("^\\d{3}( |$)"));
    qsizetype first = replies.size() - 1;
    while (first > 0 && !finalLine.match(replies[first - 1]).hasMatch())
        --first;
    return replies.mid(first).join(u'\n');
}

QString FtpResult::reason() const
{
    if (replyCode >= 400 || error.isEmpty())
        return lastReply();
    return error;
}

#pragma once

#include <QString>
#include <QStringList>

// The server's replies as the main window shows them. It lives as long as the program and is emptied before a reply
// is appended once it holds more than `limit` characters, so it never grows past that and one reply.
class ReplyLog
{
public:
    static constexpr qsizetype limit = 5000;

    // Appends each reply line on a line of its own. True when the log was emptied first.
    bool append(const QStringList& replyLines);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

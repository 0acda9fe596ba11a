/*
 * Appends reply lines, emptying the log before any line once it has passed the limit.
 */
#include "transmit/ReplyLog.h"

bool ReplyLog::append(const QStringList& replyLines)
{
    bool emptied = false;
    for (const QString& line : replyLines) {
        if (m_text.size() > limit) {
            m_text.clear();
            emptied = true;
        }
        m_text += line;
        m_text += u'\n';
    }
    return emptied;
}

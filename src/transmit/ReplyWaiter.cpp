#include "transmit/ReplyWaiter.h"

#include "session/Interaction.h"
#include "transmit/ReplyLog.h"
#include "transmit/TransmissionHooks.h"

#include <QElapsedTimer>

ReplyWaiter::ReplyWaiter(
    FtpClient& client, Interaction& ui, const TransmissionHooks& hooks, ReplyLog& log, const bool& stop)
    : m_client(client)
    , m_ui(ui)
    , m_hooks(hooks)
    , m_log(log)
    , m_stop(stop)
{ }

FtpResult ReplyWaiter::request(const FtpRequest& request)
{
    if (m_stop || !m_client.start(request)) {
        FtpResult refused;
        refused.cancelled = m_stop;
        refused.error = QStringLiteral("the connection is busy");
        return refused;
    }
    int polls = 0;
    std::optional<FtpResult> result;
    while (!(result = m_client.wait(pollMilliseconds))) {
        ++polls;
        if (m_hooks.counter)
            m_hooks.counter(u' ' + QString::number(polls));
        m_ui.pumpEvents();
        if (m_stop)
            m_client.cancel();
    }
    if (!result->replies.isEmpty()) {
        const bool emptied = m_log.append(result->replies);
        if (m_hooks.replyLogged)
            m_hooks.replyLogged(result->replies, emptied);
    }
    if (result->unreachable)
        m_ui.info(cannotConnectMessage);
    return *result;
}

void ReplyWaiter::note(const QString& line)
{
    const bool emptied = m_log.append({line});
    if (m_hooks.replyLogged)
        m_hooks.replyLogged({line}, emptied);
}

bool ReplyWaiter::quitAndWait(int milliseconds)
{
    m_client.quit();
    QElapsedTimer timer;
    timer.start();
    while (!m_client.disconnected()) {
        if (timer.hasExpired(milliseconds))
            return false;
        m_client.wait(pollMilliseconds);
        m_ui.pumpEvents();
    }
    return true;
}

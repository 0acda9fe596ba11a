/*
 * Runs FTP requests for the window's thread: it starts each one on the client and polls wait() in
 * short steps, counting the polls for display, pumping the window's events and cancelling once the
 * shared stop flag is set. Each result's reply lines go to the ReplyLog and out through
 * repliesLogged.
 */
#include "transmit/ReplyWaiter.h"

#include "session/Interaction.h"
#include "session/SessionEvents.h"
#include "transmit/ReplyLog.h"

#include <QElapsedTimer>

ReplyWaiter::ReplyWaiter(FtpClient& client, Interaction& ui, SessionEvents& events, ReplyLog& log, const bool& stop)
    : m_client(client)
    , m_ui(ui)
    , m_events(events)
    , m_log(log)
    , m_stop(stop)
{ }

FtpResult ReplyWaiter::request(const FtpRequest& request)
{
    // Nothing starts when the stop flag is set or another request runs; only the first case is
    // marked cancelled.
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
        Q_EMIT m_events.transmissionCounter(u' ' + QString::number(polls));
        m_ui.pumpEvents();
        // cancel only asks the client to stop; the loop keeps waiting until the client reports the
        // request ended.
        if (m_stop)
            m_client.cancel();
    }
    log(*result);
    if (result->unreachable)
        m_ui.info(cannotConnectMessage);
    return *result;
}

void ReplyWaiter::log(const FtpResult& result)
{
    if (!result.replies.isEmpty()) {
        const bool emptied = m_log.append(result.replies);
        Q_EMIT m_events.repliesLogged(result.replies, emptied);
    }
}

bool ReplyWaiter::startUploads(const FtpUploads& uploads)
{
    // The poll count restarts with each batch.
    m_polls = 0;
    return !m_stop && m_client.startUploads(uploads);
}

ReplyWaiter::UploadsPoll ReplyWaiter::pollUploads()
{
    UploadsPoll poll;
    poll.result = m_client.wait(pollMilliseconds);
    // Taken after the wait: once the batch has ended, every one of its uploads has been reported.
    poll.ended = m_client.takeUploaded();
    for (const FtpUploaded& upload : std::as_const(poll.ended))
        log(upload.result);
    if (!poll.result) {
        Q_EMIT m_events.transmissionCounter(u' ' + QString::number(++m_polls));
        m_ui.pumpEvents();
        if (m_stop)
            m_client.cancel();
    }
    return poll;
}

void ReplyWaiter::note(const QString& line)
{
    const bool emptied = m_log.append({line});
    Q_EMIT m_events.repliesLogged({line}, emptied);
}

bool ReplyWaiter::quitAndWait(int milliseconds)
{
    m_client.quit();
    QElapsedTimer timer;
    timer.start();
    while (!m_client.disconnected()) {
        if (timer.hasExpired(milliseconds))
            return false;
        // The result is dropped; wait only paces the checks.
        m_client.wait(pollMilliseconds);
        m_ui.pumpEvents();
    }
    return true;
}

#pragma once

#include "transmit/FtpClient.h"

class Interaction;
class ReplyLog;
class SessionEvents;

// Runs a request and waits for its end as a transmission run does: the window's events run and the counter shows
// the polls meanwhile, a stop asked for in between abandons the request, and the server's replies go to the reply
// log afterwards. Every wait ends: the client gives up on a silent server by its own time-outs.
class ReplyWaiter
{
public:
    static constexpr int pollMilliseconds = 20;

    ReplyWaiter(FtpClient& client, Interaction& ui, SessionEvents& events, ReplyLog& log, const bool& stop);

    FtpResult request(const FtpRequest& request);

    // A batch of uploads, waited for as one request: after starting it, poll until it gives its result. Each poll
    // lets the window's events run, shows the counter, passes a stop on, and hands over the uploads that ended
    // since the last (their replies logged).
    bool startUploads(const FtpUploads& uploads);
    struct UploadsPoll
    {
        QList<FtpUploaded> ended;
        std::optional<FtpResult> result; // once the batch has ended
    };
    UploadsPoll pollUploads();
    // Adds a line of the client's own to the reply log, such as why a log-in failed when the server said nothing.
    void note(const QString& line);
    // Ends the connection and waits until it is gone, at most `milliseconds`. False when it is still there.
    bool quitAndWait(int milliseconds);

private:
    void log(const FtpResult& result);

    FtpClient& m_client;
    Interaction& m_ui;
    SessionEvents& m_events;
    ReplyLog& m_log;
    const bool& m_stop;
    int m_polls = 0;
};

inline const QString cannotConnectMessage = QStringLiteral("Cannot Connect to Site!");

#pragma once

#include "transmit/FtpClient.h"

#include <memory>

struct FtpClientOptions
{
    int connectTimeoutSeconds = 10; // connecting, the greeting and the log-in
    int replyTimeoutSeconds = 10; // any one reply
    int stallSeconds = 30; // a request during which no byte moves for this long is abandoned
    int slowSeconds = 60; // one that moves less than minBytesPerSecond on average over this long, likewise
    qint64 minBytesPerSecond = 1024;
    // Every request ends within this, plus the time its bytes take at the minimum rate.
    int deadlineSeconds = 120;
    QString caFile; // certificates trusted beside the system's, for TLS; empty for the system's alone
};

// FtpClient on libcurl. One worker thread runs the requests on one easy handle, so the control connection made at
// log-in is reused by every later request until quit(); a batch of uploads runs on further handles and connections
// of the same multi handle, on the same thread; the worker waits on the sockets through curl's multi
// interface, which cancel() wakes at once. The password is handed to libcurl as an option, never in a URL.
class CurlFtpClient final : public FtpClient
{
public:
    explicit CurlFtpClient(const FtpClientOptions& options = {});
    ~CurlFtpClient() override; // quits, waiting at most for the reply time-out

    bool start(const FtpRequest& request) override;
    bool startUploads(const FtpUploads& uploads) override;
    QList<FtpUploaded> takeUploaded() override;
    std::optional<FtpResult> wait(int milliseconds) override;
    void cancel() override;
    void quit() override;
    bool disconnected() override;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

#pragma once

#include "transmit/FtpUrl.h"
#include "transmit/SshHostKey.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// One thing asked of the FTP host. Paths are relative to the log-in directory: `directory` is the FTP DIR,
// `remoteName` a name below it ("item3.htm", "images/thumbs/a.jpg").
struct FtpRequest
{
    enum class Kind {
        LogIn, // connect to `endpoint` and log in with `user` and `password`; the connection is kept
        ChangeDirectory, // CWD into `directory`, creating each missing level (SFTP: each level made, then listed)
        Store, // STOR `localPath` as `remoteName`, creating missing remote folders
        Retrieve, // RETR `remoteName` into the new file `localPath`
        List, // LIST of `directory`, raw
        Delete, // DELE `remoteName` in `directory` (SFTP: "rm")
        ForgetPassword, // the run is over: the client drops its copy of the password
    };
    Kind kind = Kind::LogIn;
    FtpEndpoint endpoint;
    QByteArray user;
    QByteArray password; // for an SSH key, its passphrase
    // LogIn over SFTP: the known_hosts file the host's key is checked against (never written by the client), and
    // the private key to log in with instead of the password; empty for the password.
    QString knownHosts;
    QString privateKey;
    QString directory;
    QString remoteName;
    QByteArray rawRemoteName; // Retrieve, Delete: the name's bytes as the host listed them, used when set
    QString localPath;
    qint64 maxBytes = -1; // Retrieve: the transfer is abandoned once more than this arrives; -1 for no bound
};

struct FtpResult
{
    bool ok = false;
    bool cancelled = false;
    bool unreachable = false; // no connection to the host could be made
    bool refused = false; // the host refused the request itself (a missing file, no permission): a retry fails too
    SshHostKey hostKey; // SFTP: the key of a host met on this request, and how it compared with known_hosts
    int replyCode = 0; // of the last reply; 0 when none came
    QStringList replies; // every reply line the server sent for this request, in order
    QString error; // what went wrong, when not ok
    bool tooLarge = false; // Retrieve: more than maxBytes arrived; the transfer was abandoned
    qint64 bytes = 0; // sent or received
    QByteArray listing; // List

    // The last reply's lines, or the error when no reply came.
    QString lastReply() const;
    // Why the request failed: the server's refusal when it sent one, else what the client found (a time-out, a
    // certificate that does not verify, a transfer that stalled).
    QString reason() const;
};

// Files sent at once, each on a connection of its own.
struct FtpUploads
{
    QList<FtpRequest> stores; // Store requests, started in this order as connections come free
    int connections = 1; // at most this many at once
    // The batch stops starting uploads once this many attempts failed, counted over all its files; until then a
    // failed file is sent again.
    int failuresAllowed = 3;
    // Failures counted apart: the store of each index counts towards its own key, and the batch stops once the
    // failures of one key reach that key's allowance (failuresAllowed where none is given). Empty: one count.
    QList<int> failureKeys;
    QHash<int, int> failuresAllowedFor;
};

// One upload of a batch that ended, well or not.
struct FtpUploaded
{
    int index = -1; // into FtpUploads::stores
    FtpResult result;
};

// The FTP session with the web host. Requests run one at a time away from the caller's thread, so the caller can
// keep its window responsive while it waits; every wait inside the client is bounded by its time-outs.
class FtpClient
{
public:
    virtual ~FtpClient() = default;

    // Starts a request; false when one is still in progress.
    virtual bool start(const FtpRequest& request) = 0;
    // Starts a batch of uploads as one request; false when a request is still in progress. wait() gives the batch's
    // result once every upload has ended: ok when every file was sent, else the last failure's.
    virtual bool startUploads(const FtpUploads& uploads) = 0;
    // The uploads of the batch in progress that ended since the last call, in the order they ended.
    virtual QList<FtpUploaded> takeUploaded() = 0;
    // Waits up to `milliseconds` for the request in progress; its result once it has ended.
    virtual std::optional<FtpResult> wait(int milliseconds) = 0;
    // Abandons the request in progress; callable from any thread.
    virtual void cancel() = 0;
    // Abandons the request in progress and ends the connection (QUIT) without waiting for it.
    virtual void quit() = 0;
    // No request is running and no connection is open.
    virtual bool disconnected() = 0;
};

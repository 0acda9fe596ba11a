#include "transmit/CurlFtpClient.h"

#include "text/ControlEscape.h"
#include "transmit/FtpSockets.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <curl/curl.h>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/select.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A hostile server must not fill memory with a listing or with replies.
constexpr qsizetype maxListingBytes = 64 * 1024 * 1024;
constexpr qsizetype maxReplyLines = 2000;
constexpr int pollMilliseconds = 5;

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Requests run with CURLOPT_NOSIGNAL on a second thread, so a peer that closes a socket must not be able
        // to end the program through SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
    });
}

void wipe(QByteArray& secret)
{
    secret.fill('\0');
    secret.clear();
}

// What one request collects while libcurl runs it.
struct Exchange
{
    QStringList replies;
    QByteArray listing;
    QByteArray redact; // the password, never let into a reply line
    bool listingTooLong = false;
    // Retrieve: where the file goes and how much of it may come.
    FILE* file = nullptr;
    qint64 received = 0;
    qint64 maxBytes = -1;
    bool tooLarge = false;
    // The pace of the request, checked as libcurl reports its progress.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastMove = Clock::now();
    Clock::time_point windowStart = lastMove;
    curl_off_t lastBytes = 0;
    curl_off_t windowBytes = 0;
    int stallSeconds = 30;
    int slowSeconds = 60;
    qint64 minBytesPerSecond = 1024;
    QString paceError; // why the request was abandoned for its pace
    SshHostKey hostKey;
    // Called first whenever libcurl reports progress, which it also does while it waits without returning.
    std::function<void(curl_off_t uploaded)> whileWaiting;
};

// A server that echoes the password, in whatever letter case and wherever in a line, must not get it into the
// reply log.
void hidePassword(QByteArray& line, const QByteArray& password)
{
    if (password.isEmpty())
        return;
    static const QByteArray mask = "****";
    const QByteArray needle = password.toLower();
    QByteArray lower = line.toLower();
    qsizetype at = lower.indexOf(needle);
    while (at >= 0) {
        line.replace(at, needle.size(), mask);
        lower.replace(at, needle.size(), mask);
        at = lower.indexOf(needle, at + mask.size());
    }
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    const size_t length = size * count;
    if (exchange->replies.size() < maxReplyLines) {
        QByteArray line(data, qsizetype(length));
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        hidePassword(line, exchange->redact);
        exchange->replies << escapeControlCharacters(QString::fromUtf8(line));
    }
    return length;
}

size_t onListing(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    const size_t length = size * count;
    if (exchange->listing.size() + qsizetype(length) > maxListingBytes) {
        exchange->listingTooLong = true;
        return 0; // ends the transfer with an error
    }
    exchange->listing.append(data, qsizetype(length));
    return length;
}

size_t onRetrieved(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    const size_t length = size * count;
    // Stops at once when the host sends more than it announced: an order is a small file, never a stream.
    if (exchange->maxBytes >= 0 && exchange->received + qint64(length) > exchange->maxBytes) {
        exchange->tooLarge = true;
        return 0;
    }
    exchange->received += qint64(length);
    return std::fwrite(data, 1, length, exchange->file);
}

// A request ends when nothing moves for stallSeconds, or when less than minBytesPerSecond moves on average over
// slowSeconds: a host that trickles must not hold the run for ever.
int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto* exchange = static_cast<Exchange*>(user);
    if (exchange->whileWaiting)
        exchange->whileWaiting(uploaded);
    const auto now = Exchange::Clock::now();
    const curl_off_t bytes = downloaded + uploaded;
    if (bytes != exchange->lastBytes) {
        exchange->lastBytes = bytes;
        exchange->lastMove = now;
    } else if (now - exchange->lastMove >= std::chrono::seconds(exchange->stallSeconds)) {
        exchange->paceError = QStringLiteral("nothing arrived for %1 s").arg(exchange->stallSeconds);
        return 1;
    }
    if (now - exchange->windowStart >= std::chrono::seconds(exchange->slowSeconds)) {
        if (bytes - exchange->windowBytes < exchange->minBytesPerSecond * exchange->slowSeconds) {
            exchange->paceError = QStringLiteral("the transfer is too slow: less than %1 bytes a second over %2 s")
                                      .arg(exchange->minBytesPerSecond)
                                      .arg(exchange->slowSeconds);
            return 1;
        }
        exchange->windowStart = now;
        exchange->windowBytes = bytes;
    }
    return 0;
}

bool hasLineBreak(const QByteArray& text)
{
    return text.contains('\r') || text.contains('\n');
}

// The name's own bytes when the host gave them (a name that is not UTF-8 is asked for as it was listed).
QByteArray remoteBytes(const FtpRequest& request)
{
    return request.rawRemoteName.isEmpty() ? request.remoteName.toUtf8() : request.rawRemoteName;
}

QByteArray remoteFileUrl(const FtpEndpoint& endpoint, const FtpRequest& request)
{
    if (request.rawRemoteName.isEmpty())
        return endpoint.fileUrl(request.directory, request.remoteName);
    return endpoint.rawFileUrl(request.directory, request.rawRemoteName);
}

// A folder's path for SFTP's quote commands: its parts joined by "/", absolute when it begins with "/".
QByteArray sftpFolderPath(const QString& directory)
{
    const QByteArray joined = directory.split(u'/', Qt::SkipEmptyParts).join(u'/').toUtf8();
    return directory.startsWith(u'/') ? QByteArray('/' + joined) : joined;
}

QByteArray sftpFilePath(const QString& directory, const QByteArray& name)
{
    const QByteArray folder = sftpFolderPath(directory);
    if (folder.isEmpty() || folder == "/")
        return folder + name;
    return folder + '/' + name;
}

// What libcurl tells of an SFTP session (there are no server replies to show): its own lines, as the replies panel
// shows them.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_TEXT)
        return 0;
    auto* exchange = static_cast<Exchange*>(user);
    if (exchange->replies.size() < maxReplyLines) {
        QByteArray line(data, qsizetype(size));
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        hidePassword(line, exchange->redact);
        if (!line.trimmed().isEmpty())
            exchange->replies << escapeControlCharacters(QString::fromUtf8(line));
    }
    return 0;
}

// The host's key against known_hosts: only a key the file holds for the host lets the session go on. A new or a
// changed key is kept for the caller, who asks the user; the client never writes the file.
int onHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    if (found && found->key)
        exchange->hostKey.blob = found->len > 0 ? QByteArray(found->key, qsizetype(found->len))
                                                : QByteArray::fromBase64(QByteArray(found->key));
    switch (match) {
    case CURLKHMATCH_OK:
        exchange->hostKey.check = SshHostKey::Check::Known;
        return CURLKHSTAT_FINE;
    case CURLKHMATCH_MISMATCH:
        exchange->hostKey.check = SshHostKey::Check::Changed;
        return CURLKHSTAT_REJECT;
    default:
        exchange->hostKey.check = SshHostKey::Check::New;
        return CURLKHSTAT_REJECT;
    }
}

} // namespace

class CurlFtpClient::Worker
{
    static curl_socket_t openSocket(void* transfer, curlsocktype, curl_sockaddr* address)
    {
        const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (fd != CURL_SOCKET_BAD) {
            auto* t = static_cast<Transfer*>(transfer);
            t->opened.push_back(fd);
            std::lock_guard lock(t->worker->m_mutex);
            t->worker->m_sockets.insert(fd);
        }
        return fd;
    }

    // The file of an upload, read for libcurl. At its end, over plain FTP in a batch, the upload is held (paused)
    // with its data connection ended, until the server's last reply is there to read: libcurl waits for that reply
    // without serving the other connections, which would make every upload cost the whole thread a round trip.
    static size_t readUpload(char* buffer, size_t size, size_t count, void* transfer)
    {
        auto* t = static_cast<Transfer*>(transfer);
        if (t->atEnd)
            return 0;
        const size_t read = std::fread(buffer, 1, size * count, t->file);
        if (read > 0) {
            t->readSoFar += qint64(read);
            if (t->size >= 0 && t->readSoFar >= t->size)
                t->worker->noteAllRead(*t); // libcurl, told the size, reads no further
            return read;
        }
        if (std::ferror(t->file))
            return CURL_READFUNC_ABORT;
        t->atEnd = true;
        t->worker->noteAllRead(*t);
        return t->mayHold && t->worker->hold(*t) ? CURL_READFUNC_PAUSE : 0;
    }

    static int closeSocket(void* worker, curl_socket_t fd)
    {
        auto* self = static_cast<Worker*>(worker);
        {
            std::lock_guard lock(self->m_mutex);
            self->m_sockets.erase(fd);
        }
        return ::close(fd);
    }

public:
    explicit Worker(const FtpClientOptions& options)
        : m_options(options)
    {
        initialiseCurlOnce();
        m_thread = std::thread([this] { loop(); });
    }

    ~Worker()
    {
        {
            std::unique_lock lock(m_mutex);
            m_pending.reset();
            m_stopping = true;
            m_quitPending = true;
            abortLocked();
            m_wake.notify_all();
            // A host that does not answer QUIT at once is not waited for when the program ends.
            if (!m_doneSignal.wait_for(lock, std::chrono::seconds(2), [this] { return !m_running && !m_quitPending; }))
                shutDownSocketsLocked();
        }
        m_thread.join();
        if (m_easy)
            curl_easy_cleanup(m_easy);
        for (CURL* h : m_handles)
            curl_easy_cleanup(h);
        wipe(m_password);
    }

    bool start(const FtpRequest& request)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_pending || m_pendingUploads || m_running || m_quitPending)
                return false;
            m_pending = request;
            m_result.reset();
            m_abort = false;
        }
        m_wake.notify_all();
        return true;
    }

    bool startUploads(const FtpUploads& uploads)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_pending || m_pendingUploads || m_running || m_quitPending)
                return false;
            m_pendingUploads = uploads;
            m_uploaded.clear();
            m_result.reset();
            m_abort = false;
        }
        m_wake.notify_all();
        return true;
    }

    QList<FtpUploaded> takeUploaded()
    {
        std::lock_guard lock(m_mutex);
        QList<FtpUploaded> out(m_uploaded.begin(), m_uploaded.end());
        m_uploaded.clear();
        return out;
    }

    std::optional<FtpResult> wait(int milliseconds)
    {
        std::unique_lock lock(m_mutex);
        m_doneSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_result.has_value(); });
        std::optional<FtpResult> result = std::move(m_result);
        m_result.reset();
        return result;
    }

    void cancel()
    {
        std::lock_guard lock(m_mutex);
        abortLocked();
    }

    void quit()
    {
        {
            std::lock_guard lock(m_mutex);
            m_pending.reset();
            m_pendingUploads.reset();
            m_quitPending = true;
            abortLocked();
        }
        m_wake.notify_all();
    }

    bool disconnected()
    {
        std::lock_guard lock(m_mutex);
        return !m_running && !m_pending && !m_pendingUploads && !m_quitPending && !m_multi;
    }

private:
    // Makes every wait on the host's sockets end at once, QUIT included.
    void shutDownSocketsLocked()
    {
        for (const curl_socket_t fd : m_sockets)
            ::shutdown(fd, SHUT_RDWR);
    }

    void abortLocked()
    {
        m_abort = true;
        if (m_multi)
            curl_multi_wakeup(m_multi);
        for (CURLM* lane : m_laneMultis)
            curl_multi_wakeup(lane);
        // libcurl may be blocked in a read of its own (the reply after an upload): only a closed socket ends it.
        if (m_running)
            shutDownSocketsLocked();
    }

    void loop()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_pending || m_pendingUploads || m_quitPending; });
            if (m_quitPending) {
                m_running = true;
                CURLM* multi = m_multi;
                m_multi = nullptr;
                std::vector<CURLM*> lanes = std::move(m_laneMultis);
                m_laneMultis.clear();
                lock.unlock();
                // Closing the cached connections sends QUIT on each and waits for its reply, at most the reply
                // time-out.
                if (multi)
                    curl_multi_cleanup(multi);
                for (CURLM* lane : lanes)
                    curl_multi_cleanup(lane);
                forgetPassword();
                lock.lock();
                m_running = false;
                m_quitPending = false;
                m_doneSignal.notify_all();
                if (m_stopping)
                    return;
                continue;
            }
            if (m_stopping)
                return;
            std::optional<FtpRequest> request = std::move(m_pending);
            std::optional<FtpUploads> uploads = std::move(m_pendingUploads);
            m_pending.reset();
            m_pendingUploads.reset();
            m_running = true;
            if (!m_multi)
                m_multi = curl_multi_init();
            lock.unlock();

            FtpResult result;
            if (request) {
                result = perform(*request);
                wipe(request->password);
            } else {
                result = performUploads(*uploads);
            }

            lock.lock();
            m_running = false;
            m_result = std::move(result);
            m_doneSignal.notify_all();
        }
    }

    // One transfer on one easy handle: what it sends or fetches, and what it collects while libcurl runs it. Its
    // address stays put while libcurl holds pointers into it.
    struct Transfer
    {
        CURL* h = nullptr;
        FtpRequest request;
        int index = -1; // in a batch of uploads
        Exchange exchange;
        FILE* file = nullptr;
        Worker* worker = nullptr;
        std::vector<curl_socket_t> opened; // the sockets libcurl opened for this transfer, in order
        // An upload of a batch over plain FTP may be held at its end until its last reply has come (readUpload).
        bool mayHold = false;
        qint64 size = -1; // of the file, when the upload started
        bool atEnd = false;
        bool held = false;
        curl_socket_t control = CURL_SOCKET_BAD; // of a held upload
        qint64 readSoFar = 0;
        int lane = 0; // of the batch, that runs it
        // SFTP, on a lane of its own, once the file has all been read: its connection, and what had gone out on it
        // when libcurl last reported progress.
        bool allRead = false;
        curl_socket_t endSocket = CURL_SOCKET_BAD;
        std::uint64_t sentSeen = 0;
        std::chrono::steady_clock::time_point heldSince;
        curl_slist* quote = nullptr;
        curl_slist* postQuote = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        Transfer() = default;
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;
    };

    // Sets up the transfer on its handle; false, with the reason in result, when it cannot start.
    bool prepare(Transfer& t, FtpResult& result)
    {
        const FtpRequest& request = t.request;
        CURL* h = t.h;
        curl_easy_reset(h);
        t.worker = this;
        t.exchange.redact = m_password;
        setCommonOptions(t);

        qint64 expectedBytes = 0; // what the request moves at most, for its deadline
        const FtpEndpoint& endpoint = *m_endpoint;
        const bool ssh = endpoint.ssh();
        QByteArray url;
        switch (request.kind) {
        case FtpRequest::Kind::LogIn:
            url = ssh ? endpoint.directoryUrl({}) : endpoint.baseUrl();
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
            break;
        case FtpRequest::Kind::ChangeDirectory:
            url = endpoint.directoryUrl(request.directory);
            if (ssh) {
                // SFTP has no current folder: each level is made unless it is there ("*": a failure is passed
                // over), then the folder is listed, which fails when it is still not there.
                const QByteArray folder = sftpFolderPath(request.directory);
                QByteArray level = folder.startsWith('/') ? "/" : "";
                for (const QByteArray& part : folder.split('/')) {
                    if (part.isEmpty())
                        continue;
                    level += part;
                    t.quote = curl_slist_append(t.quote, QByteArray("*mkdir " + sftpQuotedPath(level)).constData());
                    level += '/';
                }
                curl_easy_setopt(h, CURLOPT_QUOTE, t.quote);
                curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
                expectedBytes = maxListingBytes;
                curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onListing);
                curl_easy_setopt(h, CURLOPT_WRITEDATA, &t.exchange);
                break;
            }
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
            // A first upload to a new host: the site's folder is made, each level, as the image folders are.
            curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
            break;
        case FtpRequest::Kind::Store: {
            url = endpoint.fileUrl(request.directory, request.remoteName);
            t.file = std::fopen(QFile::encodeName(request.localPath).constData(), "rb");
            if (!t.file) {
                result.error = QStringLiteral("cannot read ") + request.localPath;
                return false;
            }
            curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(h, CURLOPT_READFUNCTION, readUpload);
            curl_easy_setopt(h, CURLOPT_READDATA, &t);
            expectedBytes = QFile(request.localPath).size();
            t.size = expectedBytes;
            // An upload that may be held is read to its end (libcurl stops reading at a size it was told), and its
            // size is checked here once it has ended.
            if (!t.mayHold)
                curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(expectedBytes));
            curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
            break;
        }
        case FtpRequest::Kind::Retrieve:
            if (hasLineBreak(remoteBytes(request))) {
                result.error = QStringLiteral("a remote name may not hold a line break");
                return false;
            }
            url = remoteFileUrl(endpoint, request);
            // "x": never replaces a file that is already there.
            t.file = std::fopen(QFile::encodeName(request.localPath).constData(), "wbx");
            if (!t.file) {
                result.error = QStringLiteral("cannot create ") + request.localPath;
                return false;
            }
            t.exchange.file = t.file;
            t.exchange.maxBytes = request.maxBytes;
            expectedBytes = request.maxBytes >= 0 ? request.maxBytes : 0;
            // The size the host states in its replies is not trusted: the transfer runs until the host ends it or
            // it passes maxBytes.
            curl_easy_setopt(h, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onRetrieved);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &t.exchange);
            break;
        case FtpRequest::Kind::List:
            url = endpoint.directoryUrl(request.directory);
            expectedBytes = maxListingBytes;
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onListing);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &t.exchange);
            break;
        case FtpRequest::Kind::Delete: {
            if (hasLineBreak(remoteBytes(request))) {
                result.error = QStringLiteral("a remote name may not hold a line break");
                return false;
            }
            url = endpoint.directoryUrl(request.directory);
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
            if (ssh) {
                const QByteArray path = sftpFilePath(request.directory, remoteBytes(request));
                t.quote = curl_slist_append(nullptr, QByteArray("rm " + sftpQuotedPath(path)).constData());
                curl_easy_setopt(h, CURLOPT_QUOTE, t.quote);
                break;
            }
            const QByteArray command = QByteArray("DELE ") + remoteBytes(request);
            t.postQuote = curl_slist_append(nullptr, command.constData());
            curl_easy_setopt(h, CURLOPT_POSTQUOTE, t.postQuote);
            break;
        }
        case FtpRequest::Kind::ForgetPassword:
            break;
        }
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        const qint64 deadline
            = m_options.deadlineSeconds + expectedBytes / std::max<qint64>(1, m_options.minBytesPerSecond);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(std::min<qint64>(deadline, 24 * 3600) * 1000));
        return true;
    }

    // After libcurl has ended the transfer (or it was abandoned): closes its file and fills in the result.
    void finish(Transfer& t, CURLcode code, FtpResult& result)
    {
        const FtpRequest& request = t.request;
        const bool ssh = m_endpoint->ssh();
        long reply = 0;
        curl_easy_getinfo(t.h, CURLINFO_RESPONSE_CODE, &reply);
        result.replyCode = int(reply);
        curl_off_t bytes = 0;
        curl_easy_getinfo(t.h, CURLINFO_SIZE_UPLOAD_T, &bytes);
        result.bytes = bytes;
        if (bytes == 0) {
            curl_easy_getinfo(t.h, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
            result.bytes = bytes;
        }
        if (t.file) {
            // A fetched file is on the disk, not only in a cache, before the caller acts on it.
            const bool written = request.kind != FtpRequest::Kind::Retrieve
                || (std::fflush(t.file) == 0 && ::fsync(fileno(t.file)) == 0);
            if ((std::fclose(t.file) != 0 || !written) && result.ok) {
                result.ok = false;
                result.error = QStringLiteral("cannot write ") + request.localPath;
            }
            t.file = nullptr;
        }
        curl_slist_free_all(t.postQuote);
        curl_slist_free_all(t.quote);
        t.postQuote = t.quote = nullptr;

        if (result.ok && t.mayHold && t.size >= 0 && result.bytes != t.size) {
            result.ok = false;
            result.error
                = QStringLiteral("%1 of %2 bytes were sent: the file changed meanwhile").arg(result.bytes).arg(t.size);
        }
        const Exchange& exchange = t.exchange;
        result.replies = exchange.replies;
        if (request.kind != FtpRequest::Kind::ChangeDirectory)
            result.listing = exchange.listing;
        result.hostKey = exchange.hostKey;
        result.tooLarge = exchange.tooLarge;
        if (!result.ok && result.error.isEmpty()) {
            result.error = exchange.listingTooLong ? QStringLiteral("the listing is too long")
                : result.tooLarge ? QStringLiteral("the file is larger than %1 bytes").arg(request.maxBytes)
                : !exchange.paceError.isEmpty() ? exchange.paceError
                : t.errorBuffer[0]              ? QString::fromUtf8(t.errorBuffer)
                                                : QString::fromUtf8(curl_easy_strerror(code));
        }
        if (!result.ok && !result.cancelled) {
            curl_off_t connectMicroseconds = 0;
            curl_easy_getinfo(t.h, CURLINFO_CONNECT_TIME_T, &connectMicroseconds);
            result.unreachable = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT
                || (request.kind == FtpRequest::Kind::LogIn && code == CURLE_OPERATION_TIMEDOUT
                    && connectMicroseconds <= 0 && (ssh || result.replies.isEmpty()));
            result.refused = ssh ? (code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_REMOTE_ACCESS_DENIED
                                 || code == CURLE_QUOTE_ERROR || code == CURLE_UPLOAD_FAILED)
                                 : result.replyCode >= 500;
        }
    }

    // Takes the settings of a log-in; false when there is no log-in to work with.
    bool ready(const FtpRequest& request, FtpResult& result)
    {
        if (request.kind == FtpRequest::Kind::LogIn) {
            m_endpoint = request.endpoint;
            m_user = request.user;
            wipe(m_password);
            m_password = request.password;
            m_knownHosts = request.knownHosts;
            m_privateKey = request.privateKey;
        }
        if (!m_endpoint) {
            result.error = QStringLiteral("not logged in");
            return false;
        }
        if (!m_easy)
            m_easy = curl_easy_init();
        if (!m_easy || !m_multi) {
            result.error = QStringLiteral("libcurl could not be set up");
            return false;
        }
        return true;
    }

    FtpResult perform(FtpRequest& request)
    {
        FtpResult result;
        if (request.kind == FtpRequest::Kind::ForgetPassword) {
            forgetPassword();
            result.ok = true;
            return result;
        }
        if (!ready(request, result))
            return result;
        Transfer t;
        t.h = m_easy;
        t.request = request;
        if (!prepare(t, result)) {
            finish(t, CURLE_OK, result);
            return result;
        }
        const CURLcode code = run(t.h, result);
        finish(t, code, result);
        return result;
    }

    // A multi handle and the transfers it runs at once. Plain FTP and FTPS run a batch on one lane, each transfer on
    // its own connection from its cache. SFTP gives each connection a lane of its own: libcurl closes a remote file
    // with a wait it makes without returning, and while it waits on one lane the others are driven from its
    // progress callback (awaitReply), which a multi handle inside a callback would not allow.
    struct Lane
    {
        CURLM* multi = nullptr;
        int capacity = 1;
        int running = 0;
        bool inCallback = false; // libcurl is waiting inside a transfer of this lane: the lane is not driven
        curl_socket_t socket = CURL_SOCKET_BAD; // its one connection, as last seen (SFTP)
    };

    // What a batch of uploads has left to do and has in flight.
    struct Batch
    {
        explicit Batch(const FtpUploads& uploads)
            : uploads(uploads)
        { }
        const FtpUploads& uploads;
        std::vector<Lane> lanes;
        std::deque<int> todo;
        std::vector<CURL*> idle;
        std::vector<std::unique_ptr<Transfer>> inFlight;
        std::map<int, int> failures; // by failure key
        FtpResult lastFailure;
        bool givenUp = false;
        bool broken = false; // libcurl failed to drive a lane
    };

    // Sends a batch of files over up to `connections` transfers at once, all driven here. A failed file is sent
    // again until the batch has failed `failuresAllowed` times; then no more are started, and those in flight are
    // let finish so their files are not lost.
    FtpResult performUploads(const FtpUploads& uploads)
    {
        FtpResult result;
        FtpRequest none;
        none.kind = FtpRequest::Kind::Store;
        if (!ready(none, result))
            return result;
        Batch batch(uploads);
        if (!setUpLanes(batch, std::clamp(uploads.connections, 1, 64))) {
            result.error = QStringLiteral("libcurl could not be set up");
            return result;
        }
        for (int i = 0; i < int(uploads.stores.size()); ++i)
            batch.todo.push_back(i);
        m_batch = &batch;
        for (;;) {
            if (m_abort) {
                result.cancelled = true;
                result.error = QStringLiteral("cancelled");
                break;
            }
            startTransfers(batch);
            if (batch.inFlight.empty() && (batch.givenUp || batch.todo.empty()))
                break;
            for (int lane = 0; lane < int(batch.lanes.size()) && !batch.broken; ++lane)
                driveLane(batch, lane);
            if (batch.broken)
                break;
            if (batch.lanes.size() == 1) {
                std::vector<curl_waitfd> replies;
                for (const std::unique_ptr<Transfer>& t : batch.inFlight) {
                    if (t->held)
                        replies.push_back({t->control, CURL_WAIT_POLLIN, 0});
                }
                curl_multi_poll(m_multi, replies.data(), unsigned(replies.size()), pollMilliseconds, nullptr);
            } else {
                waitOnLanes(batch, CURL_SOCKET_BAD);
            }
            releaseHeld(batch.inFlight);
        }
        m_batch = nullptr;
        if (!batch.inFlight.empty()) {
            // Abandoned: libcurl closes those connections when their transfers are removed, and must not wait for the
            // host's answer to QUIT while doing so.
            {
                std::lock_guard lock(m_mutex);
                shutDownSocketsLocked();
            }
            for (const std::unique_ptr<Transfer>& t : batch.inFlight) {
                curl_multi_remove_handle(batch.lanes[t->lane].multi, t->h);
                FtpResult abandoned;
                abandoned.cancelled = result.cancelled;
                abandoned.error = QStringLiteral("cancelled");
                finish(*t, CURLE_ABORTED_BY_CALLBACK, abandoned);
            }
        }
        if (!result.cancelled) {
            result.ok = !batch.givenUp && batch.todo.empty() && batch.inFlight.empty();
            if (!result.ok) {
                result = batch.lastFailure;
                result.ok = false;
                result.replies.clear();
                if (result.error.isEmpty())
                    result.error = QStringLiteral("the uploads failed");
            }
        }
        return result;
    }

    // One lane for all connections, or (SFTP, more than one connection) a lane for each, the first on the log-in's
    // multi handle; the further multi handles and easy handles are kept for the next batch.
    bool setUpLanes(Batch& batch, int connections)
    {
        const bool apart = m_endpoint->ssh() && connections > 1;
        const int laneCount = apart ? connections : 1;
        const long perLane = apart ? 1 : connections;
        {
            std::lock_guard lock(m_mutex);
            while (int(m_laneMultis.size()) < laneCount - 1) {
                CURLM* multi = curl_multi_init();
                if (!multi)
                    return false;
                m_laneMultis.push_back(multi);
            }
        }
        for (int i = 0; i < laneCount; ++i) {
            Lane lane;
            lane.multi = i == 0 ? m_multi : m_laneMultis[i - 1];
            lane.capacity = int(perLane);
            curl_multi_setopt(lane.multi, CURLMOPT_MAX_HOST_CONNECTIONS, perLane);
            // Every connection stays in the cache for the next batch.
            curl_multi_setopt(lane.multi, CURLMOPT_MAXCONNECTS, perLane);
            batch.lanes.push_back(lane);
        }
        while (int(m_handles.size()) < connections - 1)
            m_handles.push_back(curl_easy_init());
        batch.idle.assign(m_handles.begin(), m_handles.begin() + (connections - 1));
        batch.idle.push_back(m_easy); // the log-in's own connection is taken first
        return std::find(batch.idle.begin(), batch.idle.end(), nullptr) == batch.idle.end();
    }

    // Counts a failed attempt of a store; true once its key has failed as often as it may.
    static bool countFailure(Batch& batch, int index)
    {
        const FtpUploads& uploads = batch.uploads;
        const int key = index < int(uploads.failureKeys.size()) ? uploads.failureKeys[index] : 0;
        return ++batch.failures[key] >= uploads.failuresAllowedFor.value(key, uploads.failuresAllowed);
    }

    void report(int index, const FtpResult& result)
    {
        std::lock_guard lock(m_mutex);
        m_uploaded.push_back({index, result});
    }

    // Starts files on the lanes that have room and may be driven.
    void startTransfers(Batch& batch)
    {
        for (int laneIndex = 0; laneIndex < int(batch.lanes.size()); ++laneIndex) {
            Lane& lane = batch.lanes[laneIndex];
            while (!lane.inCallback && lane.running < lane.capacity && !batch.givenUp && !batch.todo.empty()
                && !batch.idle.empty()) {
                auto t = std::make_unique<Transfer>();
                t->h = batch.idle.back();
                t->index = batch.todo.front();
                t->request = batch.uploads.stores[t->index];
                t->mayHold = !m_endpoint->ssh() && m_endpoint->security == FtpSecurity::Plain;
                t->lane = laneIndex;
                batch.todo.pop_front();
                FtpResult refused;
                if (!prepare(*t, refused)) {
                    finish(*t, CURLE_OK, refused);
                    report(t->index, refused);
                    batch.lastFailure = refused;
                    batch.givenUp = countFailure(batch, t->index);
                    if (!batch.givenUp)
                        batch.todo.push_back(t->index); // tried again, as a failed upload is
                    continue;
                }
                if (batch.lanes.size() > 1) {
                    Transfer* raw = t.get();
                    t->exchange.whileWaiting = [this, raw](curl_off_t uploaded) { awaitReply(*raw, uploaded); };
                }
                batch.idle.pop_back();
                curl_multi_add_handle(lane.multi, t->h);
                ++lane.running;
                batch.inFlight.push_back(std::move(t));
            }
        }
    }

    // Lets libcurl move the lane's transfers on, and takes those that ended.
    void driveLane(Batch& batch, int laneIndex)
    {
        Lane& lane = batch.lanes[laneIndex];
        int running = 0;
        if (curl_multi_perform(lane.multi, &running) != CURLM_OK) {
            batch.broken = true;
            return;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(lane.multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto found = std::find_if(batch.inFlight.begin(), batch.inFlight.end(),
                [message](const std::unique_ptr<Transfer>& t) { return t->h == message->easy_handle; });
            if (found == batch.inFlight.end())
                continue;
            std::unique_ptr<Transfer> t = std::move(*found);
            batch.inFlight.erase(found);
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(lane.multi, t->h);
            --lane.running;
            FtpResult result;
            result.ok = code == CURLE_OK;
            finish(*t, code, result);
            batch.idle.push_back(t->h);
            if (!result.ok) {
                batch.lastFailure = result;
                if (countFailure(batch, t->index))
                    batch.givenUp = true;
                else
                    batch.todo.push_front(t->index); // the same file again, next
            }
            report(t->index, result);
        }
    }

    // Waits, at most a poll's time, until a lane that may be driven has something to do or `awaited` has something
    // to read; true in the latter case.
    bool waitOnLanes(Batch& batch, curl_socket_t awaited)
    {
        std::vector<pollfd> fds;
        if (awaited != CURL_SOCKET_BAD)
            fds.push_back({awaited, POLLIN, 0});
        long timeout = pollMilliseconds;
        for (Lane& lane : batch.lanes) {
            if (lane.inCallback)
                continue;
            fd_set reading;
            fd_set writing;
            fd_set failing;
            FD_ZERO(&reading);
            FD_ZERO(&writing);
            FD_ZERO(&failing);
            int highest = -1;
            curl_multi_fdset(lane.multi, &reading, &writing, &failing, &highest);
            int seen = 0;
            curl_socket_t last = CURL_SOCKET_BAD;
            for (int fd = 0; fd <= highest; ++fd) {
                const short events
                    = short((FD_ISSET(fd, &reading) ? POLLIN : 0) | (FD_ISSET(fd, &writing) ? POLLOUT : 0));
                if (events == 0)
                    continue;
                fds.push_back({fd, events, 0});
                ++seen;
                last = fd;
            }
            if (seen == 1 && lane.capacity == 1)
                lane.socket = last;
            long laneTimeout = -1;
            curl_multi_timeout(lane.multi, &laneTimeout);
            if (laneTimeout >= 0)
                timeout = std::min(timeout, laneTimeout);
        }
        if (::poll(fds.data(), nfds_t(fds.size()), int(timeout)) <= 0)
            return false;
        return awaited != CURL_SOCKET_BAD && (fds.front().revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }

    // An SFTP upload whose file has all been read: where its connection stands, to tell later when libcurl has asked
    // something of the host.
    void noteAllRead(Transfer& t)
    {
        if (t.allRead || !m_batch || m_batch->lanes.size() < 2)
            return;
        t.allRead = true;
        t.endSocket = m_batch->lanes[t.lane].socket;
        t.sentSeen = socketBytesSent(t.endSocket);
    }

    // Called as libcurl reports the progress of an SFTP upload whose file has all been read. When libcurl has sent
    // something since it last reported (the file's last bytes, or the request that closes the remote file, whose
    // answer it waits for without returning), the other lanes are driven here until the answer is there to read
    // (libcurl then takes it at once) or a second has passed (libcurl reports again).
    void awaitReply(Transfer& t, curl_off_t uploaded)
    {
        if (!m_batch || !t.allRead || t.endSocket == CURL_SOCKET_BAD)
            return;
        Batch& batch = *m_batch;
        Lane& lane = batch.lanes[t.lane];
        if (lane.inCallback || lane.socket != t.endSocket)
            return;
        const std::uint64_t sent = socketBytesSent(t.endSocket);
        const bool asked = sent > t.sentSeen;
        t.sentSeen = sent;
        // Until the host has taken all the bytes, libcurl waits for it by returning, as it does for everything but
        // the close.
        if (!asked || uploaded < t.size)
            return;
        lane.inCallback = true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!m_abort && !batch.broken && !socketReadable(t.endSocket) && std::chrono::steady_clock::now() < until) {
            for (int other = 0; other < int(batch.lanes.size()) && !batch.broken; ++other) {
                if (!batch.lanes[other].inCallback)
                    driveLane(batch, other);
            }
            startTransfers(batch);
            if (waitOnLanes(batch, t.endSocket))
                break;
        }
        lane.inCallback = false;
    }

    // Ends the data connection of an upload whose file has all been read, so that the server sends its last reply,
    // and pauses the transfer until that reply is there. False when the upload's connections cannot be told apart:
    // libcurl then waits for the reply itself.
    bool hold(Transfer& t)
    {
        const int serverPort = m_endpoint->port;
        long localPort = 0; // of the transfer's control connection
        curl_easy_getinfo(t.h, CURLINFO_LOCAL_PORT, &localPort);
        std::lock_guard lock(m_mutex);
        curl_socket_t data = CURL_SOCKET_BAD;
        for (auto fd = t.opened.rbegin(); fd != t.opened.rend(); ++fd) {
            if (m_sockets.count(*fd) != 0 && socketPeerPort(*fd) != serverPort) {
                data = *fd;
                break;
            }
        }
        const curl_socket_t control = controlSocketAt(m_sockets, localPort, serverPort);
        if (data == CURL_SOCKET_BAD || control == CURL_SOCKET_BAD)
            return false;
        ::shutdown(data, SHUT_WR);
        t.control = control;
        t.held = true;
        t.heldSince = std::chrono::steady_clock::now();
        return true;
    }

    // Lets held uploads go on once their last reply has come, or when it is overdue (libcurl then waits for it
    // with its own time-out).
    void releaseHeld(const std::vector<std::unique_ptr<Transfer>>& inFlight)
    {
        const auto overdue = std::chrono::steady_clock::now() - std::chrono::seconds(m_options.replyTimeoutSeconds);
        for (const std::unique_ptr<Transfer>& t : inFlight) {
            if (t->held && (socketReadable(t->control) || t->heldSince < overdue)) {
                t->held = false;
                curl_easy_pause(t->h, CURLPAUSE_CONT);
            }
        }
    }

    void forgetPassword()
    {
        wipe(m_password);
        for (CURL* h : m_handles) {
            curl_easy_setopt(h, CURLOPT_PASSWORD, "");
            curl_easy_setopt(h, CURLOPT_KEYPASSWD, "");
        }
        if (m_easy) {
            curl_easy_setopt(m_easy, CURLOPT_PASSWORD, "");
            curl_easy_setopt(m_easy, CURLOPT_KEYPASSWD, "");
        }
    }

    void setCommonOptions(Transfer& t)
    {
        CURL* h = t.h;
        Exchange& exchange = t.exchange;
        char* errorBuffer = t.errorBuffer;
        errorBuffer[0] = '\0';
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp,ftps,sftp");
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(m_options.connectTimeoutSeconds));
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_options.replyTimeoutSeconds));
        exchange.stallSeconds = m_options.stallSeconds;
        exchange.slowSeconds = m_options.slowSeconds;
        exchange.minBytesPerSecond = m_options.minBytesPerSecond;
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &exchange);
        curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        curl_easy_setopt(h, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_password.constData());
        if (m_endpoint->ssh())
            setSshOptions(h, exchange);
        else if (m_endpoint->security != FtpSecurity::Plain)
            curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        if (!m_options.caFile.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(m_options.caFile).constData());
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, openSocket);
        curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &t);
        curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
        curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &exchange);
    }

    // The host's key is always checked against known_hosts; the log-in is by the password or by the private key,
    // whose passphrase is then the password.
    void setSshOptions(CURL* h, Exchange& exchange)
    {
        curl_easy_setopt(h, CURLOPT_SSH_KNOWNHOSTS, QFile::encodeName(m_knownHosts).constData());
        curl_easy_setopt(h, CURLOPT_SSH_KEYFUNCTION, onHostKey);
        curl_easy_setopt(h, CURLOPT_SSH_KEYDATA, &exchange);
        if (m_privateKey.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        } else {
            curl_easy_setopt(h, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
            curl_easy_setopt(h, CURLOPT_SSH_PRIVATE_KEYFILE, QFile::encodeName(m_privateKey).constData());
            // The public half beside it when there is one; else libssh2 derives it from the private key (never
            // libcurl's default of a file in the home folder).
            const QString publicKey = m_privateKey + QStringLiteral(".pub");
            curl_easy_setopt(h, CURLOPT_SSH_PUBLIC_KEYFILE,
                QFile::exists(publicKey) ? QFile::encodeName(publicKey).constData() : "");
            curl_easy_setopt(h, CURLOPT_KEYPASSWD, m_password.constData());
            curl_easy_setopt(h, CURLOPT_PASSWORD, "");
        }
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, onDebug);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, &exchange);
    }

    // Drives one transfer until it ends or is abandoned.
    CURLcode run(CURL* h, FtpResult& result)
    {
        CURLcode code = CURLE_OK;
        curl_multi_add_handle(m_multi, h);
        bool finished = false;
        for (;;) {
            if (m_abort) {
                result.cancelled = true;
                break;
            }
            int running = 0;
            if (curl_multi_perform(m_multi, &running) != CURLM_OK)
                break;
            if (running == 0) {
                finished = true;
                break;
            }
            // Short, because a reused FTP connection can leave libcurl with nothing to wait on and no timer set until
            // its next transfer step; the poll's own time-out is what moves it on.
            curl_multi_poll(m_multi, nullptr, 0, pollMilliseconds, nullptr);
        }
        if (finished) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == h)
                    code = message->data.result;
            }
            result.ok = code == CURLE_OK;
        } else {
            code = result.cancelled ? CURLE_ABORTED_BY_CALLBACK : CURLE_FAILED_INIT;
            if (result.cancelled)
                result.error = QStringLiteral("cancelled");
            // The connection is in an unknown state: libcurl closes it when the transfer is removed, and must not
            // wait for the host's answer to QUIT while doing so.
            std::lock_guard lock(m_mutex);
            shutDownSocketsLocked();
        }
        curl_multi_remove_handle(m_multi, h);
        return code;
    }

    const FtpClientOptions m_options;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_doneSignal;
    // Shared, under m_mutex.
    std::optional<FtpRequest> m_pending;
    std::optional<FtpResult> m_result;
    bool m_running = false;
    bool m_quitPending = false;
    bool m_stopping = false;
    CURLM* m_multi = nullptr; // owns the connection; swapped only under m_mutex
    std::vector<CURLM*> m_laneMultis; // SFTP batches: a multi handle for each further connection; under m_mutex
    std::set<curl_socket_t> m_sockets; // open sockets of the connection
    std::atomic<bool> m_abort = false;
    std::optional<FtpUploads> m_pendingUploads;
    std::deque<FtpUploaded> m_uploaded; // uploads of the batch in progress that ended, not yet taken
    // The worker's own.
    CURL* m_easy = nullptr;
    std::vector<CURL*> m_handles; // for the batch's further connections
    Batch* m_batch = nullptr; // the batch being sent
    std::optional<FtpEndpoint> m_endpoint;
    QString m_knownHosts;
    QString m_privateKey;
    QByteArray m_user;
    QByteArray m_password;
};

CurlFtpClient::CurlFtpClient(const FtpClientOptions& options)
    : m_worker(std::make_unique<Worker>(options))
{ }

CurlFtpClient::~CurlFtpClient() = default;

bool CurlFtpClient::start(const FtpRequest& request)
{
    return m_worker->start(request);
}

bool CurlFtpClient::startUploads(const FtpUploads& uploads)
{
    return m_worker->startUploads(uploads);
}

QList<FtpUploaded> CurlFtpClient::takeUploaded()
{
    return m_worker->takeUploaded();
}

std::optional<FtpResult> CurlFtpClient::wait(int milliseconds)
{
    return m_worker->wait(milliseconds);
}

void CurlFtpClient::cancel()
{
    m_worker->cancel();
}

void CurlFtpClient::quit()
{
    m_worker->quit();
}

bool CurlFtpClient::disconnected()
{
    return m_worker->disconnected();
}

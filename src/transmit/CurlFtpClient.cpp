#include "transmit/CurlFtpClient.h"

#include "text/ControlEscape.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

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

QByteArray directoryUrl(const QByteArray& base, const QString& directory)
{
    const QByteArray path = ftpUrlPath(directory);
    return path.isEmpty() ? base : base + path + '/';
}

QByteArray fileUrl(const QByteArray& base, const QString& directory, const QString& name)
{
    return directoryUrl(base, directory) + ftpUrlPath(name);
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

QByteArray remoteFileUrl(const QByteArray& base, const FtpRequest& request)
{
    if (request.rawRemoteName.isEmpty())
        return fileUrl(base, request.directory, request.remoteName);
    return directoryUrl(base, request.directory) + request.rawRemoteName.toPercentEncoding();
}

} // namespace

class CurlFtpClient::Worker
{
    static curl_socket_t openSocket(void* worker, curlsocktype, curl_sockaddr* address)
    {
        const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (fd != CURL_SOCKET_BAD) {
            auto* self = static_cast<Worker*>(worker);
            std::lock_guard lock(self->m_mutex);
            self->m_sockets.insert(fd);
        }
        return fd;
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
        wipe(m_password);
    }

    bool start(const FtpRequest& request)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_pending || m_running || m_quitPending)
                return false;
            m_pending = request;
            m_result.reset();
            m_abort = false;
        }
        m_wake.notify_all();
        return true;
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
            m_quitPending = true;
            abortLocked();
        }
        m_wake.notify_all();
    }

    bool disconnected()
    {
        std::lock_guard lock(m_mutex);
        return !m_running && !m_pending && !m_quitPending && !m_multi;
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
        // libcurl may be blocked in a read of its own (the reply after an upload): only a closed socket ends it.
        if (m_running)
            shutDownSocketsLocked();
    }

    void loop()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_pending || m_quitPending; });
            if (m_quitPending) {
                m_running = true;
                CURLM* multi = m_multi;
                m_multi = nullptr;
                lock.unlock();
                // Closing the cached connection sends QUIT and waits for its reply, at most the reply time-out.
                if (multi)
                    curl_multi_cleanup(multi);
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
            FtpRequest request = std::move(*m_pending);
            m_pending.reset();
            m_running = true;
            if (!m_multi)
                m_multi = curl_multi_init();
            lock.unlock();

            FtpResult result = perform(request);
            wipe(request.password);

            lock.lock();
            m_running = false;
            m_result = std::move(result);
            m_doneSignal.notify_all();
        }
    }

    FtpResult perform(FtpRequest& request)
    {
        FtpResult result;
        if (request.kind == FtpRequest::Kind::ForgetPassword) {
            forgetPassword();
            result.ok = true;
            return result;
        }
        if (request.kind == FtpRequest::Kind::LogIn) {
            m_base = request.endpoint.baseUrl();
            m_security = request.endpoint.security;
            m_user = request.user;
            wipe(m_password);
            m_password = request.password;
        }
        if (m_base.isEmpty()) {
            result.error = QStringLiteral("not logged in");
            return result;
        }
        if (!m_easy)
            m_easy = curl_easy_init();
        if (!m_easy || !m_multi) {
            result.error = QStringLiteral("libcurl could not be set up");
            return result;
        }
        curl_easy_reset(m_easy);
        Exchange exchange;
        exchange.redact = m_password;
        setCommonOptions(exchange);

        FILE* file = nullptr;
        curl_slist* postQuote = nullptr;
        qint64 expectedBytes = 0; // what the request moves at most, for its deadline
        const QByteArray base = m_base;
        QByteArray url;
        switch (request.kind) {
        case FtpRequest::Kind::LogIn:
            url = base;
            curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
            break;
        case FtpRequest::Kind::ChangeDirectory:
            url = directoryUrl(base, request.directory);
            curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
            // A first upload to a new host: the site's folder is made, each level, as the image folders are.
            curl_easy_setopt(m_easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
            break;
        case FtpRequest::Kind::Store: {
            url = fileUrl(base, request.directory, request.remoteName);
            file = std::fopen(QFile::encodeName(request.localPath).constData(), "rb");
            if (!file) {
                result.error = QStringLiteral("cannot read ") + request.localPath;
                return result;
            }
            curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(m_easy, CURLOPT_READDATA, file);
            expectedBytes = QFile(request.localPath).size();
            curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(expectedBytes));
            curl_easy_setopt(m_easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
            break;
        }
        case FtpRequest::Kind::Retrieve:
            if (hasLineBreak(remoteBytes(request))) {
                result.error = QStringLiteral("a remote name may not hold a line break");
                return result;
            }
            url = remoteFileUrl(base, request);
            // "x": never replaces a file that is already there.
            file = std::fopen(QFile::encodeName(request.localPath).constData(), "wbx");
            if (!file) {
                result.error = QStringLiteral("cannot create ") + request.localPath;
                return result;
            }
            exchange.file = file;
            exchange.maxBytes = request.maxBytes;
            expectedBytes = request.maxBytes >= 0 ? request.maxBytes : 0;
            // The size the host states in its replies is not trusted: the transfer runs until the host ends it or
            // it passes maxBytes.
            curl_easy_setopt(m_easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
            curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, onRetrieved);
            curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &exchange);
            break;
        case FtpRequest::Kind::List:
            url = directoryUrl(base, request.directory);
            expectedBytes = maxListingBytes;
            curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, onListing);
            curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &exchange);
            break;
        case FtpRequest::Kind::Delete: {
            if (hasLineBreak(remoteBytes(request))) {
                result.error = QStringLiteral("a remote name may not hold a line break");
                return result;
            }
            url = directoryUrl(base, request.directory);
            curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
            const QByteArray command = QByteArray("DELE ") + remoteBytes(request);
            postQuote = curl_slist_append(nullptr, command.constData());
            curl_easy_setopt(m_easy, CURLOPT_POSTQUOTE, postQuote);
            break;
        }
        case FtpRequest::Kind::ForgetPassword:
            break;
        }
        curl_easy_setopt(m_easy, CURLOPT_URL, url.constData());
        const qint64 deadline
            = m_options.deadlineSeconds + expectedBytes / std::max<qint64>(1, m_options.minBytesPerSecond);
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, long(std::min<qint64>(deadline, 24 * 3600) * 1000));

        const CURLcode code = run(result);
        if (file) {
            // A fetched file is on the disk, not only in a cache, before the caller acts on it.
            const bool written
                = request.kind != FtpRequest::Kind::Retrieve || (std::fflush(file) == 0 && ::fsync(fileno(file)) == 0);
            if ((std::fclose(file) != 0 || !written) && result.ok) {
                result.ok = false;
                result.error = QStringLiteral("cannot write ") + request.localPath;
            }
        }
        curl_slist_free_all(postQuote);

        result.replies = std::move(exchange.replies);
        result.listing = std::move(exchange.listing);
        result.tooLarge = exchange.tooLarge;
        if (!result.ok && result.error.isEmpty()) {
            result.error = exchange.listingTooLong ? QStringLiteral("the listing is too long")
                : result.tooLarge ? QStringLiteral("the file is larger than %1 bytes").arg(request.maxBytes)
                : !exchange.paceError.isEmpty() ? exchange.paceError
                : m_errorBuffer[0]              ? QString::fromUtf8(m_errorBuffer)
                                                : QString::fromUtf8(curl_easy_strerror(code));
        }
        if (!result.ok && !result.cancelled) {
            curl_off_t connectMicroseconds = 0;
            curl_easy_getinfo(m_easy, CURLINFO_CONNECT_TIME_T, &connectMicroseconds);
            result.unreachable = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT
                || (request.kind == FtpRequest::Kind::LogIn && code == CURLE_OPERATION_TIMEDOUT
                    && connectMicroseconds <= 0 && result.replies.isEmpty());
        }
        return result;
    }

    void forgetPassword()
    {
        wipe(m_password);
        if (m_easy)
            curl_easy_setopt(m_easy, CURLOPT_PASSWORD, "");
    }

    void setCommonOptions(Exchange& exchange)
    {
        m_errorBuffer[0] = '\0';
        CURL* h = m_easy;
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_errorBuffer);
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
        if (m_security != FtpSecurity::Plain)
            curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        if (!m_options.caFile.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(m_options.caFile).constData());
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, openSocket);
        curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
        curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &exchange);
    }

    // Drives the transfer until it ends or is abandoned.
    CURLcode run(FtpResult& result)
    {
        CURLcode code = CURLE_OK;
        curl_multi_add_handle(m_multi, m_easy);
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
                if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy)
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
        long reply = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &reply);
        result.replyCode = int(reply);
        curl_off_t bytes = 0;
        curl_easy_getinfo(m_easy, CURLINFO_SIZE_UPLOAD_T, &bytes);
        result.bytes = bytes;
        if (bytes == 0) {
            curl_easy_getinfo(m_easy, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
            result.bytes = bytes;
        }
        curl_multi_remove_handle(m_multi, m_easy);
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
    std::set<curl_socket_t> m_sockets; // open sockets of the connection
    std::atomic<bool> m_abort = false;
    // The worker's own.
    CURL* m_easy = nullptr;
    QByteArray m_base;
    FtpSecurity m_security = FtpSecurity::Plain;
    QByteArray m_user;
    QByteArray m_password;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

CurlFtpClient::CurlFtpClient(const FtpClientOptions& options)
    : m_worker(std::make_unique<Worker>(options))
{ }

CurlFtpClient::~CurlFtpClient() = default;

bool CurlFtpClient::start(const FtpRequest& request)
{
    return m_worker->start(request);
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

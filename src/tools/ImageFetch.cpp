/*
 * Downloads one picture address with libcurl into memory, keeps it only when its first bytes show
 * a JPEG or GIF, and writes it into the given folder under a name built from the address. The size
 * cap is kept twice: curl refuses a declared length above maxFetchedImageBytes, and onData stops a
 * transfer whose received bytes would pass it. Every failure fills *error and returns nothing.
 */
#include "tools/ImageFetch.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

struct Download
{
    QByteArray bytes;
    bool tooBig = false;
};

// Write callback: n is the chunk length. A chunk that would take the total past the cap sets
// tooBig and returns 0, which curl treats as a write failure, so fetchImage checks tooBig before
// the curl code.
size_t onData(char* data, size_t size, size_t count, void* context)
{
    auto* download = static_cast<Download*>(context);
    const size_t n = size * count;
    if (download->bytes.size() + qint64(n) > maxFetchedImageBytes) {
        download->tooBig = true;
        return 0; // ends the transfer
    }
    download->bytes.append(data, qsizetype(n));
    return n;
}

// "jpg" or "gif" by the file's first bytes; empty for anything else.
QString pictureKind(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    return {};
}

} // namespace

QString imageNameFromUrl(const QString& url)
{
    QString name = QUrl(url).path(QUrl::FullyDecoded).section(u'/', -1);
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("image") : name;
}

std::optional<FetchedImage> fetchImage(const QString& url, const QString& folder, QString* error)
{
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        *error = QStringLiteral("not an http or https address");
        return std::nullopt;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        *error = QStringLiteral("the download could not be started");
        return std::nullopt;
    }
    Download download;
    char message[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    // Only http and https are allowed, for the first request and for every redirect, at most five
    // hops.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, fetchTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxFetchedImageBytes));
    // An HTTP error status fails the transfer instead of saving the error page as the picture.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(h);
    if (download.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        *error = QStringLiteral("the picture is larger than %1 MB").arg(maxFetchedImageBytes / (1024 * 1024));
        return std::nullopt;
    }
    if (code != CURLE_OK) {
        *error = QString::fromUtf8(message[0] ? message : curl_easy_strerror(code));
        return std::nullopt;
    }
    const QString kind = pictureKind(download.bytes);
    if (kind.isEmpty()) {
        *error = QStringLiteral("Must be a .JPG or .GIF Image!");
        return std::nullopt;
    }
    QString name = imageNameFromUrl(url);
    // A suffix that already matches the content is kept ("a.JPG" for a JPEG). Otherwise the kind
    // is added, so "a.jpeg" becomes "a.jpeg.jpg" and "a.png" holding a GIF becomes "a.png.gif".
    if (QFileInfo(name).suffix().toLower() != kind)
        name += u'.' + kind;
    FetchedImage fetched {folder + name, name};
    QFile file(fetched.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(download.bytes) != download.bytes.size() || !file.flush()) {
        *error = file.errorString();
        return std::nullopt;
    }
    return fetched;
}

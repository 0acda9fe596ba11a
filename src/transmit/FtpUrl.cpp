/*
 * Parses the user's host setting into an endpoint and builds from it the URLs libcurl is given for
 * FTP, FTPS or SFTP. baseUrl joins scheme, host and port; directoryUrl and fileUrl append paths
 * encoded by ftpUrlPath, which directoryUrl rewrites for SFTP so a relative path starts at the
 * home directory. sftpQuotedPath serves quote commands rather than URLs.
 */
#include "transmit/FtpUrl.h"

#include <QStringList>
#include <QUrl>

QByteArray FtpEndpoint::baseUrl() const
{
    const QByteArray scheme = security == FtpSecurity::ImplicitTls ? "ftps://"
        : security == FtpSecurity::Ssh                             ? "sftp://"
                                                                   : "ftp://";
    // An IPv6 literal contains ':' and is bracketed so its colons are not read as the port; other
    // hosts go through toAce, so an internationalized name reaches libcurl in ASCII.
    const QByteArray hostPart = host.contains(u':') ? '[' + host.toUtf8() + ']' : QUrl::toAce(host);
    return scheme + hostPart + ':' + QByteArray::number(port) + '/';
}

QByteArray FtpEndpoint::directoryUrl(const QString& directory) const
{
    QByteArray path = ftpUrlPath(directory);
    if (ssh()) {
        // SFTP paths are absolute; "~/" is the user's home, where FTP's log-in directory would be.
        path = directory.startsWith(u'/') ? path.mid(3) : path.isEmpty() ? QByteArray("~") : QByteArray("~/" + path);
    }
    // An empty path gives the base URL itself, so no "//" is produced.
    return path.isEmpty() ? baseUrl() : QByteArray(baseUrl() + path + '/');
}

QByteArray FtpEndpoint::fileUrl(const QString& directory, const QString& name) const
{
    return directoryUrl(directory) + ftpUrlPath(name);
}

QByteArray FtpEndpoint::rawFileUrl(const QString& directory, const QByteArray& rawName) const
{
    // The raw bytes are percent-encoded one by one, so a name that is not valid UTF-8 reaches the
    // host unchanged.
    return directoryUrl(directory) + rawName.toPercentEncoding();
}

QString FtpEndpoint::shownName() const
{
    const int standardPort = security == FtpSecurity::ImplicitTls ? 990 : security == FtpSecurity::Ssh ? 22 : 21;
    const QString name = host.contains(u':') ? u'[' + host + u']' : host;
    return port == standardPort ? name : QString(name + u':' + QString::number(port));
}

QByteArray sftpQuotedPath(const QByteArray& path)
{
    QByteArray quoted = "\"";
    for (const char c : path) {
        // Example: a"b becomes "a\"b".
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::optional<FtpEndpoint> parseFtpUrl(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A bare "host" or "host:port" is read as plain FTP.
    if (!trimmed.contains(QLatin1String("://")))
        trimmed.prepend(QLatin1String("ftp://"));
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return std::nullopt;

    FtpEndpoint endpoint;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("ftp"))
        endpoint.security = FtpSecurity::Plain;
    else if (scheme == QLatin1String("ftpes"))
        endpoint.security = FtpSecurity::ExplicitTls;
    else if (scheme == QLatin1String("ftps"))
        endpoint.security = FtpSecurity::ImplicitTls;
    else if (scheme == QLatin1String("sftp"))
        endpoint.security = FtpSecurity::Ssh;
    else
        return std::nullopt;
    const int standardPort = endpoint.security == FtpSecurity::ImplicitTls ? 990
        : endpoint.security == FtpSecurity::Ssh                            ? 22
                                                                           : 21;
    // url.port gives the standard port when none is named; an explicit ":0" gives 0 and is
    // refused.
    endpoint.port = url.port(standardPort);
    if (endpoint.port <= 0)
        return std::nullopt;
    endpoint.host = url.host();
    // toAce is empty for a name it cannot convert; an IPv6 literal still passes because it
    // contains ':'.
    if (QUrl::toAce(endpoint.host).isEmpty() && !endpoint.host.contains(u':'))
        return std::nullopt;
    return endpoint;
}

QByteArray ftpUrlPath(const QString& path)
{
    QByteArrayList parts;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts))
        parts << QUrl::toPercentEncoding(part);
    const QByteArray joined = parts.join('/');
    // Example: "/a b/c" gives "%2Fa%20b/c", and "a//b/" gives "a/b".
    return path.startsWith(u'/') ? "%2F" + joined : joined;
}

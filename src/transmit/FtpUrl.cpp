#include "transmit/FtpUrl.h"

#include <QStringList>
#include <QUrl>

QByteArray FtpEndpoint::baseUrl() const
{
    const QByteArray scheme = security == FtpSecurity::ImplicitTls ? "ftps://" : "ftp://";
    const QByteArray hostPart = host.contains(u':') ? '[' + host.toUtf8() + ']' : QUrl::toAce(host);
    return scheme + hostPart + ':' + QByteArray::number(port) + '/';
}

std::optional<FtpEndpoint> parseFtpUrl(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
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
    else
        return std::nullopt;
    const int standardPort = endpoint.security == FtpSecurity::ImplicitTls ? 990 : 21;
    endpoint.port = url.port(standardPort);
    if (endpoint.port <= 0)
        return std::nullopt;
    endpoint.host = url.host();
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
    return path.startsWith(u'/') ? "%2F" + joined : joined;
}

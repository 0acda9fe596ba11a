#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

enum class FtpSecurity {
    Plain, // ftp://host or a bare host name
    ExplicitTls, // ftpes://host: AUTH TLS on the standard port, then everything encrypted
    ImplicitTls, // ftps://host: TLS from the first byte, port 990 unless one is named
};

// Where the host is, as the "FTP URL:" setting names it.
struct FtpEndpoint
{
    QString host; // an IPv6 address without its brackets
    int port = 21;
    FtpSecurity security = FtpSecurity::Plain;

    // "ftp://host:port/" (or "ftps://..."), the root that every request's path is added to.
    QByteArray baseUrl() const;
};

// Reads "host", "host:port", "ftp://host[:port]", "ftpes://host[:port]" or "ftps://host[:port]", with an optional
// trailing "/". Nothing when the text names no host, names a path, a user or a password (credentials never live
// in the setting), or an unknown scheme or port.
std::optional<FtpEndpoint> parseFtpUrl(const QString& text);

// A remote path as the path part of an FTP URL: every part percent-encoded (blanks, "#", "%" and the like stay
// part of the name), "/" between the parts, empty parts dropped. A path that begins with "/" is absolute and
// starts with "%2F"; otherwise it is relative to the log-in directory. No leading or trailing "/" is added.
QByteArray ftpUrlPath(const QString& path);

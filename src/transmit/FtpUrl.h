#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

enum class FtpSecurity {
    Plain, // ftp://host or a bare host name
    ExplicitTls, // ftpes://host: AUTH TLS on the standard port, then everything encrypted
    ImplicitTls, // ftps://host: TLS from the first byte, port 990 unless one is named
    Ssh, // sftp://host: file transfer over SSH, port 22 unless one is named
};

// Where the host is, as the "FTP URL:" setting names it.
struct FtpEndpoint
{
    QString host; // an IPv6 address without its brackets
    int port = 21;
    FtpSecurity security = FtpSecurity::Plain;

    // "ftp://host:port/" (or "ftps://...", "sftp://..."), the host's root.
    QByteArray baseUrl() const;
    // The URL of a remote folder, ending with "/": a relative one is below the log-in directory (for SFTP the
    // user's home, "~"), one that begins with "/" is absolute.
    QByteArray directoryUrl(const QString& directory) const;
    // The URL of a file of a remote folder; `rawName` is the name's bytes when they need not be UTF-8.
    QByteArray fileUrl(const QString& directory, const QString& name) const;
    QByteArray rawFileUrl(const QString& directory, const QByteArray& rawName) const;
    bool ssh() const { return security == FtpSecurity::Ssh; }
    // "host" on the standard port, else "host:port", as the user is told about it.
    QString shownName() const;
};

// Reads "host", "host:port", "ftp://host[:port]", "ftpes://host[:port]", "ftps://host[:port]" or
// "sftp://host[:port]", with an optional
// trailing "/". Nothing when the text names no host, names a path, a user or a password (credentials never live
// in the setting), or an unknown scheme or port.
std::optional<FtpEndpoint> parseFtpUrl(const QString& text);

// A remote path as the path part of an FTP URL: every part percent-encoded (blanks, "#", "%" and the like stay
// part of the name), "/" between the parts, empty parts dropped. A path that begins with "/" is absolute and
// starts with "%2F"; otherwise it is relative to the log-in directory. No leading or trailing "/" is added.
QByteArray ftpUrlPath(const QString& path);

// A remote path as SFTP quote commands ("rm", "mkdir") take it: in double quotes, with '"' and '\\' escaped;
// relative to the log-in directory unless it begins with "/".
QByteArray sftpQuotedPath(const QByteArray& path);

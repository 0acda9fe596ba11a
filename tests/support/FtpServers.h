#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Real FTP servers for the transmission tests, each on 127.0.0.1 and a free port with a fresh temporary folder,
// stopped (by its PID) when the object goes. Every wait for them is bounded.

// Debian's pyftpdlib, run by tests/data/ftp/ftp_server.py; `options` are that script's fault switches.
class PyFtpServer
{
public:
    static inline const QString user = QStringLiteral("shop");
    static inline const QString password = QStringLiteral("s3cret-Pa55");

    explicit PyFtpServer(const QStringList& options = {});
    ~PyFtpServer();

    bool started() const { return m_port > 0; }
    QString why() const { return m_why; } // when it did not start
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString root() const { return m_root; } // the user's home, ending with "/"
    QString folder() const { return m_dir.path() + u'/'; } // beside the root, for certificates and listings
    // Every command the server was sent (PASS left out), "STOR item1.htm", in order.
    QStringList commands() const;

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_log;
    QProcess m_process;
    int m_port = 0;
    QString m_why;
};

// tests/data/ftp/hostile_ftp.py: a server of plain sockets that misbehaves as its scenario (a JSON object, see the
// script) says: endless or trickling transfers, refused orders, names that are not UTF-8, escapes in its replies.
class HostileFtpServer
{
public:
    explicit HostileFtpServer(const QJsonObject& scenario);
    ~HostileFtpServer();

    bool started() const { return m_port > 0; }
    QString why() const { return m_why; }
    QString url() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // Every command it received (PASS left out), as raw bytes.
    QList<QByteArray> commands() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_why;
};

// vsftpd with anonymous log-in, uploads, folders and deletes below the folder "site" of its root. It needs root
// (it changes into its root and to the "ftp" user); without root, vsftpd or that user it does not start, and
// why() says which.
class VsftpdServer
{
public:
    struct Tls
    {
        QString certificate;
        QString key;
    };

    explicit VsftpdServer(const Tls* implicitTls = nullptr);
    ~VsftpdServer();

    bool started() const { return m_port > 0; }
    QString why() const { return m_why; }
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString site() const { return m_root + QStringLiteral("site/"); } // the FTP DIR "site"
    // Makes a file written by the test readable and deletable by the server.
    void handOver(const QString& path) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
    QProcess m_process;
    int m_port = 0;
    QString m_why;
};

// A certificate authority and a server certificate it signed for 127.0.0.1 and localhost, made with openssl in
// folder: ca.pem, server.pem, server.key. False, with why, when openssl fails.
bool makeTestCertificates(const QString& folder, QString* why);

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
int unusedPort();

// Python's own HTTP server over a folder, on 127.0.0.1 and a free port, stopped (by its PID) when the object goes.
class HttpServer
{
public:
    explicit HttpServer(const QString& root);
    ~HttpServer();

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    int m_port = 0;
};

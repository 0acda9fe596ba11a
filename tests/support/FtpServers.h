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

// OpenSSH's sshd on 127.0.0.1 and a free port, run from its own config and a fresh ed25519 host key in a temporary
// folder (never /etc/ssh), for a throw-away local user with a password and an ed25519 key, whose home is the folder
// home() and who may only use SFTP. The server is stopped by its PID and the user removed when the object goes;
// users that a crashed test run left behind are removed on the next start. It needs root and /usr/sbin/sshd;
// without them it does not start, and why() says which. (ed25519 throughout: Debian's libssh2 cannot sign with
// RSA/SHA-2 as OpenSSH asks for.)
class SshServer
{
public:
    static inline const QString password = QStringLiteral("s3cret-Pa55");

    SshServer();
    ~SshServer();

    bool started() const { return m_port > 0; }
    QString why() const { return m_why; }
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("sftp://127.0.0.1:%1").arg(m_port); }
    QString user() const { return m_user; }
    QString home() const { return m_home; } // the user's home, ending with "/"
    QString userKey() const { return m_folder + QStringLiteral("user_key"); } // the user's private key, no passphrase
    // The same key pair under a passphrase: the private key file.
    QString lockedUserKey() const { return m_folder + QStringLiteral("locked_key"); }
    static inline const QString passphrase = QStringLiteral("open-Sesame-7");
    // The host key's fingerprint, "SHA256:...".
    QString fingerprint() const;
    // Starts the server again on the same port with a new host key: the host's key has changed.
    bool restartWithNewHostKey();
    // Makes a file the test wrote the user's own.
    void handOver(const QString& path) const;

private:
    bool startDaemon();
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_home;
    QString m_user;
    bool m_userAdded = false;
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

#include "support/FtpServers.h"

#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One bound shared by waitForStarted, the readiness loop in listening and the port read in
// startScript.
constexpr int startMilliseconds = 10000;

// Sends a terminate request and waits up to 3 s, then kills and waits again, so a server that
// ignores termination cannot outlive its object.
void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// Port and address in network byte order; port 0 lets the kernel pick, which unusedPort relies on.
sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Whether something on port takes a connection and, when asked for, says a word within two seconds.
bool answers(int port, bool greeting)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_in address = loopback(port);
    bool hello = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        pollfd readable {fd, POLLIN, 0};
        char byte = 0;
        // With greeting set, the connection counts only if one byte arrives within 2000 ms.
        // Servers that wait for the client, such as HTTP or implicit TLS, are checked with
        // greeting off.
        hello = !greeting || (::poll(&readable, 1, 2000) == 1 && ::recv(fd, &byte, 1, 0) == 1);
    }
    ::close(fd);
    return hello;
}

// Waits until the server listens on port (and greets, unless it speaks TLS first), at most the start time.
bool listening(int port, QProcess& process, bool greeting)
{
    const QDeadlineTimer deadline(startMilliseconds);
    // Also stops once the process has exited, so a server that crashed at start fails at once
    // instead of after the whole start time.
    while (!deadline.hasExpired() && process.state() != QProcess::NotRunning) {
        if (answers(port, greeting))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Runs program in folder for up to 30 s. A timeout, crash or nonzero exit fills why with the
// command line and its stderr, so why must not be null.
bool run(const QString& program, const QStringList& arguments, const QString& folder, QString* why)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        *why = program + u' ' + arguments.join(u' ') + QStringLiteral(": ")
            + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

namespace {

// Starts a test server script and reads the port it prints.
int startScript(QProcess& process, const QStringList& arguments, QString* why)
{
    // Stderr stays on its own channel so it can be read for why, apart from the port line on
    // stdout.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("/usr/bin/python3"), arguments);
    const QDeadlineTimer deadline(startMilliseconds);
    QByteArray out;
    // Collects stdout until the first newline or the deadline. The wait gets at least 1 ms because
    // a finite deadline can report 0 left.
    while (!deadline.hasExpired() && !out.contains('\n')) {
        if (!process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        out += process.readAllStandardOutput();
    }
    // For output "PORT 40123\n", mid(5) gives "40123\n" and trimmed().toInt() gives 40123. Any
    // other first line counts as a failed start and stops the script.
    if (out.startsWith("PORT "))
        return out.mid(5).trimmed().toInt();
    *why = arguments.value(0) + QStringLiteral(" did not start: ")
        + QString::fromLocal8Bit(process.readAllStandardError());
    stopProcess(process);
    return 0;
}

} // namespace

HostileFtpServer::HostileFtpServer(const QJsonObject& scenario)
{
    // The scenario goes to the script as a file path, together with the path of the log where the
    // script records commands.
    const QString file = m_dir.filePath(QStringLiteral("scenario.json"));
    writeBytes(file, QJsonDocument(scenario).toJson());
    m_port = startScript(m_process,
        {testDataDir() + QStringLiteral("ftp/hostile_ftp.py"), file, m_dir.filePath(QStringLiteral("commands.log"))},
        &m_why);
}

HostileFtpServer::~HostileFtpServer()
{
    stopProcess(m_process);
}

QList<QByteArray> HostileFtpServer::commands() const
{
    // QByteArray::split keeps empty parts, so a log ending in "\n" gives an empty last element:
    // "USER a\nPWD\n" yields three entries.
    return readBytes(m_dir.filePath(QStringLiteral("commands.log"))).split('\n');
}

PyFtpServer::PyFtpServer(const QStringList& options)
{
    m_root = m_dir.path() + QStringLiteral("/root/");
    m_log = m_dir.path() + QStringLiteral("/commands.log");
    // The home must exist before the script starts serving it.
    QDir().mkpath(m_root);
    m_port = startScript(m_process,
        QStringList {testDataDir() + QStringLiteral("ftp/ftp_server.py"), QStringLiteral("--home"), m_root,
            QStringLiteral("--user"), user, QStringLiteral("--password"), password, QStringLiteral("--log"), m_log}
            + options,
        &m_why);
}

PyFtpServer::~PyFtpServer()
{
    stopProcess(m_process);
}

QStringList PyFtpServer::commands() const
{
    // SkipEmptyParts drops the empty entry a trailing newline would leave.
    return QString::fromUtf8(readBytes(m_log)).split(u'\n', Qt::SkipEmptyParts);
}

VsftpdServer::VsftpdServer(const Tls* implicitTls)
{
    const passwd* ftp = getpwnam("ftp");
    if (geteuid() != 0) {
        m_why = QStringLiteral("vsftpd needs root");
        return;
    }
    // Each early return leaves m_port at 0, so started() is false and why() names the missing
    // piece.
    if (!QFile::exists(QStringLiteral("/usr/sbin/vsftpd")) || !ftp) {
        m_why = QStringLiteral("vsftpd or its user \"ftp\" is missing");
        return;
    }
    // vsftpd refuses a root the anonymous user could write to: the root is root's, "site" belongs to "ftp".
    const QString base = m_dir.path() + u'/';
    m_root = base + QStringLiteral("root/");
    const QString empty = base + QStringLiteral("empty");
    QDir().mkpath(m_root + QStringLiteral("site"));
    QDir().mkpath(empty);
    // Sets base, root and empty to owner rwx and read/execute for others. Only "site", chowned
    // below, is writable by the ftp user.
    for (const QString& path : {base, m_root, empty})
        QFile::setPermissions(path,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther);
    if (::chown(QFile::encodeName(site()).constData(), ftp->pw_uid, ftp->pw_gid) != 0) {
        m_why = QStringLiteral("cannot hand the site folder to \"ftp\"");
        return;
    }
    const int port = unusedPort();
    // background=NO keeps vsftpd in the foreground, so the QProcess owns it and stopProcess can
    // stop it.
    QByteArray config = "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" + QByteArray::number(port)
        + "\nbackground=NO\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\n"
          "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\nanon_other_write_enable=YES\n"
          "anon_world_readable_only=NO\nno_anon_password=YES\nanon_umask=022\nanon_root="
        + QFile::encodeName(m_root) + "\nsecure_chroot_dir=" + QFile::encodeName(empty)
        + "\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\npam_service_name=vsftpd\nxferlog_enable=NO\n"
          "dirmessage_enable=NO\nconnect_from_port_20=NO\nmax_per_ip=0\nmax_clients=0\nuse_localtime=NO\n";
    if (implicitTls) {
        // With implicit TLS the server sends nothing before the handshake, so listening is called
        // with greeting off.
        config += "ssl_enable=YES\nimplicit_ssl=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\n"
                  "force_anon_data_ssl=YES\nrsa_cert_file="
            + QFile::encodeName(implicitTls->certificate)
            + "\nrsa_private_key_file=" + QFile::encodeName(implicitTls->key) + '\n';
    }
    const QString configFile = base + QStringLiteral("vsftpd.conf");
    writeBytes(configFile, config);
    m_process.start(QStringLiteral("/usr/sbin/vsftpd"), {configFile});
    if (!m_process.waitForStarted(startMilliseconds) || !listening(port, m_process, !implicitTls)) {
        m_why = QStringLiteral("vsftpd did not start: ") + QString::fromLocal8Bit(m_process.readAllStandardError())
            + QString::fromLocal8Bit(m_process.readAllStandardOutput());
        stopProcess(m_process);
        return;
    }
    // Set only after the server answers, so started() means reachable.
    m_port = port;
}

VsftpdServer::~VsftpdServer()
{
    stopProcess(m_process);
}

void VsftpdServer::handOver(const QString& path) const
{
    // Ownership goes to the "ftp" user. A failed chown is ignored.
    if (const passwd* ftp = getpwnam("ftp"))
        (void)::chown(QFile::encodeName(path).constData(), ftp->pw_uid, ftp->pw_gid);
}

bool makeTestCertificates(const QString& folder, QString* why)
{
    const QString openssl = QStringLiteral("/usr/bin/openssl");
    writeBytes(folder + QStringLiteral("server.ext"),
        "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
        "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    const QStringList ecKey {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Three openssl steps chained by &&: a self-signed CA, a server key and request, then the CA
    // signs the request with server.ext. The first failure stops the chain and leaves its message
    // in why. server.ext is joined to folder by plain concatenation, so folder must end with "/";
    // the other files are relative to the working directory run sets.
    return run(openssl,
               QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                   + QStringList {QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                       QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=VENDRA test CA")},
               folder, why)
        && run(openssl,
            QStringList {QStringLiteral("req")} + ecKey
                + QStringList {QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                    QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
            folder, why)
        && run(openssl,
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
            folder, why);
}

namespace {

// Test user names are this prefix, the creating process's PID, "-" and a counter, for example
// "vendra-t4242-1".
constexpr const char* testUserPrefix = "vendra-t";

// Test users whose process is gone: a test run that crashed left them behind.
void removeLeftoverTestUsers()
{
    const QStringList lines = QString::fromUtf8(readBytes(QStringLiteral("/etc/passwd"))).split(u'\n');
    for (const QString& line : lines) {
        const QString name = line.section(u':', 0, 0);
        if (!name.startsWith(QLatin1String(testUserPrefix)))
            continue;
        // For "vendra-t4242-1", the text after the prefix is "4242-1" and its first section is
        // "4242". The user is deleted only if /proc/4242 does not exist.
        const QString pid = name.mid(int(std::strlen(testUserPrefix))).section(u'-', 0, 0);
        if (!pid.isEmpty() && !QFileInfo::exists(QStringLiteral("/proc/") + pid)) {
            QString ignored;
            run(QStringLiteral("/usr/sbin/userdel"), {QStringLiteral("-f"), name}, QStringLiteral("/"), &ignored);
        }
    }
}

bool feed(const QString& program, const QStringList& arguments, const QByteArray& input, QString* why)
{
    QProcess process;
    process.start(program, arguments);
    // Closing the write channel after the input lets the program see end of input and finish.
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        *why = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

SshServer::SshServer()
{
    // Counts servers within one process, so two SshServers in one test run get different user
    // names.
    static int count = 0;
    if (geteuid() != 0) {
        m_why = QStringLiteral("the test sshd needs root");
        return;
    }
    if (!QFile::exists(QStringLiteral("/usr/sbin/sshd")) || !QFile::exists(QStringLiteral("/usr/bin/ssh-keygen"))) {
        m_why = QStringLiteral("openssh-server is not installed");
        return;
    }
    removeLeftoverTestUsers();
    m_folder = m_dir.path() + u'/';
    m_home = m_folder + QStringLiteral("home/");
    QDir().mkpath(m_home);
    // The user must reach its home through the temporary folder.
    QFile::setPermissions(m_dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    // Example: "vendra-t4242-1" for the first server in process 4242.
    m_user = QLatin1String(testUserPrefix) + QString::number(::getpid()) + u'-' + QString::number(++count);
    const QString keygen = QStringLiteral("/usr/bin/ssh-keygen");
    const auto makeKey = [&](const QString& file, const QString& passphrase) {
        return run(keygen,
            {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), passphrase,
                QStringLiteral("-C"), QStringLiteral("vendra test"), QStringLiteral("-f"), file},
            m_folder, &m_why);
    };
    // The host key and the user key have no passphrase.
    if (!makeKey(QStringLiteral("host_key"), {}) || !makeKey(QStringLiteral("user_key"), {}))
        return;
    // The locked key is the same pair under a passphrase, so one authorized key serves both.
    if (!QFile::copy(userKey(), lockedUserKey())
        || !run(keygen,
            {QStringLiteral("-q"), QStringLiteral("-p"), QStringLiteral("-N"), passphrase, QStringLiteral("-P"),
                QString(), QStringLiteral("-f"), lockedUserKey()},
            m_folder, &m_why))
        return;
    // sshd_config points AuthorizedKeysFile at this copy of the user's public key, so the user can
    // log in with either key.
    QFile::copy(userKey() + QStringLiteral(".pub"), m_folder + QStringLiteral("authorized_keys"));
    if (!run(QStringLiteral("/usr/sbin/useradd"),
            {QStringLiteral("-M"), QStringLiteral("-d"), m_dir.path() + QStringLiteral("/home"), QStringLiteral("-s"),
                QStringLiteral("/bin/bash"), m_user},
            m_folder, &m_why))
        return;
    // Set right after useradd succeeds, so the destructor removes the user even if a later step
    // fails.
    m_userAdded = true;
    // chpasswd reads "user:password" lines from stdin.
    if (!feed(QStringLiteral("/usr/sbin/chpasswd"), {}, (m_user + u':' + password + u'\n').toUtf8(), &m_why))
        return;
    handOver(m_home);
    QDir().mkpath(QStringLiteral("/run/sshd")); // sshd's own empty folder for its unprivileged part
    // The port is picked once, before the config embeds it, so restartWithNewHostKey serves on the
    // same port.
    m_port = unusedPort();
    if (!startDaemon())
        m_port = 0;
}

bool SshServer::startDaemon()
{
    const QByteArray folder = QFile::encodeName(m_folder);
    // The config is rewritten at each start. ForceCommand limits the user to SFTP, and AllowUsers
    // admits only the test user.
    const QByteArray config = "Port " + QByteArray::number(m_port) + "\nListenAddress 127.0.0.1\nHostKey " + folder
        + "host_key\nPidFile none\nUsePAM no\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
          "PubkeyAuthentication yes\nAuthorizedKeysFile "
        + folder + "authorized_keys\nStrictModes no\nPermitRootLogin no\nAllowUsers " + m_user.toUtf8()
        + "\nSubsystem sftp internal-sftp\nForceCommand internal-sftp\nAllowTcpForwarding no\n"
          "X11Forwarding no\nMaxStartups 64\nLogLevel ERROR\n";
    writeBytes(m_folder + QStringLiteral("sshd_config"), config);
    // -D keeps sshd in the foreground for QProcess, and -e sends its log to stderr, which fills
    // m_why on failure.
    m_process.start(QStringLiteral("/usr/sbin/sshd"),
        {QStringLiteral("-f"), m_folder + QStringLiteral("sshd_config"), QStringLiteral("-D"), QStringLiteral("-e")});
    // sshd sends its version banner first, so a greeting byte is required.
    if (!m_process.waitForStarted(startMilliseconds) || !listening(m_port, m_process, true)) {
        m_why = QStringLiteral("sshd did not start: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
        stopProcess(m_process);
        return false;
    }
    return true;
}

SshServer::~SshServer()
{
    // The server is stopped before the user is deleted.
    stopProcess(m_process);
    if (m_userAdded) {
        QString ignored;
        run(QStringLiteral("/usr/sbin/userdel"), {QStringLiteral("-f"), m_user}, QStringLiteral("/"), &ignored);
    }
}

QString SshServer::fingerprint() const
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/ssh-keygen"),
        {QStringLiteral("-l"), QStringLiteral("-f"), m_folder + QStringLiteral("host_key.pub")});
    process.waitForFinished(10000);
    // "256 SHA256:xxxx vendra test (ED25519)"
    return QString::fromUtf8(process.readAllStandardOutput()).section(u' ', 1, 1);
}

bool SshServer::restartWithNewHostKey()
{
    stopProcess(m_process);
    // The old pair is deleted first, because ssh-keygen with -f stops to ask before overwriting an
    // existing file.
    QFile::remove(m_folder + QStringLiteral("host_key"));
    QFile::remove(m_folder + QStringLiteral("host_key.pub"));
    if (!run(QStringLiteral("/usr/bin/ssh-keygen"),
            {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                QStringLiteral("-f"), QStringLiteral("host_key")},
            m_folder, &m_why))
        return false;
    return startDaemon();
}

void SshServer::handOver(const QString& path) const
{
    // The file is handed to the test user, looked up by name at call time. A failed lookup or
    // chown is ignored.
    if (const passwd* user = getpwnam(m_user.toUtf8().constData()))
        (void)::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid);
}

int unusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    // Binds to port 0 so the kernel assigns a free port, reads it back with getsockname, then
    // closes the socket so the port is free again. Returns 0 if any step fails.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

HttpServer::HttpServer(const QString& root)
{
    const int port = unusedPort();
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    m_process.setArguments({QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
        QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), root});
    // Output is discarded. Unlike the other servers, a failed start leaves no reason, only port 0.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start();
    // An HTTP server waits for the request, so no greeting is required.
    if (m_process.waitForStarted(startMilliseconds) && listening(port, m_process, false))
        m_port = port;
}

HttpServer::~HttpServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The server is killed straight away, without a terminate request first.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

#include "transmit/SshHostKey.h"

#include "store/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A string of SSH's wire form at `at`: a 32-bit big-endian length and the bytes; empty when it runs past the end.
QByteArray wireString(const QByteArray& data, qsizetype at)
{
    if (at + 4 > data.size())
        return {};
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    const quint32 length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    if (length > quint32(data.size() - at - 4))
        return {};
    return data.mid(at + 4, qsizetype(length));
}

// Far larger than any private key file.
constexpr qint64 maxKeyFileBytes = 64 * 1024;

} // namespace

QString SshHostKey::type() const
{
    const QByteArray name = wireString(blob, 0);
    for (const char c : name) {
        if (c <= ' ' || c > '~')
            return {};
    }
    return QString::fromLatin1(name);
}

QString SshHostKey::fingerprint() const
{
    const QByteArray digest = QCryptographicHash::hash(blob, QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:")
        + QString::fromLatin1(digest.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QString knownHostsPath(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("known_hosts"));
}

bool addKnownHost(const QString& path, const QString& host, int port, const SshHostKey& key)
{
    const QString type = key.type();
    if (type.isEmpty() || host.isEmpty())
        return false;
    const QByteArray name
        = port == 22 ? host.toUtf8() : QByteArray('[' + host.toUtf8() + "]:" + QByteArray::number(port));
    QByteArray line = name + ' ' + type.toLatin1() + ' ' + key.blob.toBase64() + '\n';
    QFile file(path);
    const bool existed = file.exists();
    if (existed && file.size() > 0) {
        // A last line without its line end would otherwise run into this one.
        if (file.open(QIODevice::ReadOnly) && file.seek(file.size() - 1) && file.read(1) != "\n")
            line.prepend('\n');
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (!existed)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.write(line) == line.size() && file.flush();
}

bool privateKeyIsEncrypted(const QString& path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, maxKeyFileBytes);
    if (!bytes)
        return false;
    if (bytes->contains("ENCRYPTED"))
        return true;
    static const QByteArray begin = "-----BEGIN OPENSSH PRIVATE KEY-----";
    static const QByteArray end = "-----END OPENSSH PRIVATE KEY-----";
    const qsizetype from = bytes->indexOf(begin);
    const qsizetype to = bytes->indexOf(end);
    if (from < 0 || to < from)
        return false;
    const QByteArray body = QByteArray::fromBase64(bytes->mid(from + begin.size(), to - from - begin.size()));
    static const QByteArray magic("openssh-key-v1\0", 15);
    if (!body.startsWith(magic))
        return false;
    const QByteArray cipher = wireString(body, magic.size());
    return !cipher.isEmpty() && cipher != "none";
}

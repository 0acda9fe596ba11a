#include "transmit/SentRecord.h"

#include "store/FileCopy.h"
#include "store/RegularFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <optional>

namespace {

// Far more than a record of every file of a large site holds.
constexpr qint64 maxRecordBytes = 64 * 1024 * 1024;

// The sections of the record file; nothing when it exists but is no regular file of a sane size, or no record.
// It lies beside the catalog file, where anything may have been put in its place: a link to a device, a pipe.
std::optional<QJsonArray> readSections(const QString& path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QJsonArray();
    const std::optional<QByteArray> bytes = readRegularFile(path, maxRecordBytes);
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object().value(QLatin1String("targets")).toArray();
}

// A size as the record holds it: a whole number of bytes a file can have, or -1.
qint64 sizeOf(const QJsonValue& value)
{
    const double size = value.toDouble(-1);
    constexpr double largest = 9007199254740992.0; // 2^53: every whole number up to here is exact
    return size >= 0 && size <= largest && size == std::floor(size) ? qint64(size) : -1;
}

bool isSection(const QJsonObject& section, const QString& url, const QString& dir)
{
    return section.value(QLatin1String("ftpUrl")).toString() == url
        && section.value(QLatin1String("ftpDir")).toString() == dir;
}

} // namespace

QString SentRecord::pathFor(const QString& catalogFile)
{
    const QFileInfo info(catalogFile);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".sent");
}

bool SentRecord::load(const QString& path, const QString& ftpUrl, const QString& ftpDir)
{
    m_path = path;
    m_url = ftpUrl.trimmed();
    m_dir = ftpDir.trimmed();
    m_files.clear();
    m_dirty = false;
    const std::optional<QJsonArray> sections = readSections(path);
    if (!sections)
        return false;
    for (const QJsonValue& value : *sections) {
        const QJsonObject section = value.toObject();
        if (!isSection(section, m_url, m_dir))
            continue;
        const QJsonObject files = section.value(QLatin1String("files")).toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QJsonObject f = it.value().toObject();
            File file;
            file.group = f.value(QLatin1String("group")).toInt();
            file.size = sizeOf(f.value(QLatin1String("size")));
            file.sha256 = f.value(QLatin1String("sha256")).toString().toLatin1();
            if (file.size >= 0 && !file.sha256.isEmpty())
                m_files.insert(it.key(), file);
        }
    }
    return true;
}

bool SentRecord::unchanged(const QString& remoteName, qint64 size, const QByteArray& sha256) const
{
    const auto found = m_files.constFind(remoteName);
    return found != m_files.constEnd() && found->size == size && found->sha256 == sha256;
}

void SentRecord::forget(const QString& remoteName)
{
    if (m_files.remove(remoteName))
        m_dirty = true;
}

void SentRecord::sent(const QString& remoteName, const File& file)
{
    m_files.insert(remoteName, file);
    m_dirty = true;
}

bool SentRecord::save()
{
    if (!m_dirty || m_path.isEmpty())
        return true;
    QJsonObject files;
    for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
        files.insert(it.key(),
            QJsonObject {{QLatin1String("group"), it->group}, {QLatin1String("size"), double(it->size)},
                {QLatin1String("sha256"), QString::fromLatin1(it->sha256)}});
    }
    QJsonArray sections;
    // A record that cannot be read is replaced by this section alone.
    for (const QJsonValue& value : readSections(m_path).value_or(QJsonArray())) {
        if (!isSection(value.toObject(), m_url, m_dir))
            sections << value;
    }
    sections << QJsonObject {
        {QLatin1String("ftpUrl"), m_url}, {QLatin1String("ftpDir"), m_dir}, {QLatin1String("files"), files}};
    const QByteArray bytes = QJsonDocument(QJsonObject {{QLatin1String("targets"), sections}}).toJson();
    if (!writeFileReplacing(m_path, bytes))
        return false;
    m_dirty = false;
    return true;
}

bool hashFile(const QString& path, qint64* size, QByteArray* sha256)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return false;
    *size = file.size();
    *sha256 = hash.result().toHex();
    return true;
}

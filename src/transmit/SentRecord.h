#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// What earlier runs sent to one host and directory, so that "SEND CHANGED FILES ONLY" can pass over files the host
// already holds. One file per catalogue, beside the catalog file, holds a section per FTP URL and FTP DIR. Only
// files whose sending succeeded are recorded, and a file is forgotten before it is sent again, so the record never
// claims more than the host was sent.
class SentRecord
{
public:
    struct File
    {
        int group = 0;
        qint64 size = 0;
        QByteArray sha256; // hexadecimal
    };

    // The record file of a catalog file: its folder, its base name and ".sent".
    static QString pathFor(const QString& catalogFile);

    // Reads the section of ftpUrl and ftpDir; a missing file gives an empty section. False, with an empty section
    // (so everything is sent), when the file is there but cannot be read as a record: no regular file, too large,
    // or not a record at all.
    bool load(const QString& path, const QString& ftpUrl, const QString& ftpDir);
    bool unchanged(const QString& remoteName, qint64 size, const QByteArray& sha256) const;
    void forget(const QString& remoteName);
    void sent(const QString& remoteName, const File& file);
    // Writes the file again (completely, then renamed into place, replacing a link that stands there) when the section
    // changed since the last save; the other sections stay as they are. False when it could not be written.
    bool save();

    qsizetype size() const { return m_files.size(); }

private:
    QString m_path;
    QString m_url;
    QString m_dir;
    QHash<QString, File> m_files;
    bool m_dirty = false;
};

// The size and SHA-256 (hexadecimal) of a local file; false when it cannot be read.
bool hashFile(const QString& path, qint64* size, QByteArray* sha256);

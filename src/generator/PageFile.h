#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// One generated page or data file on its way to disk. It is written into an unnamed file (or path + ".tmp" where
// the file system has no unnamed files) beside its target, flushed to the disk, and only then named, or renamed
// over the older file of that name: no reader, stopped run, crash or power cut ever finds half a page under its
// name. A target that already holds exactly these bytes is left untouched. The steps are apart so that a batch of
// pages shares the wait for the disk: write() each, then one flushPagesToDisk() for them all, name() each, and
// flush the folder (flushFolder) once.
class PendingPage
{
public:
    PendingPage(QString path, QByteArray bytes);
    ~PendingPage();
    PendingPage(PendingPage&& other) noexcept;
    PendingPage& operator=(PendingPage&&) = delete;
    PendingPage(const PendingPage&) = delete;
    PendingPage& operator=(const PendingPage&) = delete;

    bool write();
    // This page alone; a batch is flushed with flushPagesToDisk.
    bool flush();
    bool name();

    const QString& path() const { return m_path; }
    qsizetype size() const { return m_bytes.size(); }
    // The step failed because the process or the system has too many files open.
    bool outOfFiles() const;
    // The system's reason for the step that failed.
    QString error() const;

private:
    bool failed();
    friend bool flushPagesToDisk(std::vector<PendingPage>& pages, std::size_t count, std::size_t* failedAt);

    QString m_path;
    QByteArray m_target;
    QByteArray m_bytes;
    int m_fd = -1;
    bool m_throughTemporary = false; // written to m_target + ".tmp", not unnamed
    bool m_unchanged = false;
    int m_errno = 0;
};

// Flushes the first count written pages to the disk together: one flush of each file system they lie on, which
// costs about what flushing a single page does. False, with failedAt set to a page that shares the failure (its
// error() says why), when the system reports a write that failed.
bool flushPagesToDisk(std::vector<PendingPage>& pages, std::size_t count, std::size_t* failedAt);

// Writes one page through every step above, the folder flush included. False, with the system's reason in error
// (when given), when it could not be written; the older file of that name, if any, is then as it was.
bool writePageFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

#include "store/FileCopy.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool failed(const std::error_code& ec, QString* error)
{
    if (error)
        *error = QString::fromLocal8Bit(ec.message());
    return false;
}

} // namespace

bool copyFileReplacing(const QString& from, const QString& to, QString* error)
{
    std::error_code ec;
    const auto source = nativePath(from);
    const auto target = nativePath(to);
    // Copying a file over itself would truncate it first.
    if (std::filesystem::equivalent(source, target, ec))
        return true;
    ec.clear();
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? failed(ec, error) : true;
}

bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ok = ok && file.write(bytes) == bytes.size();
    ok = ok && file.flush();
    if (!ok) {
        if (error)
            *error = file.errorString();
        file.close();
        QFile::remove(temporary);
        return false;
    }
    file.close();
    std::error_code ec;
    std::filesystem::rename(nativePath(temporary), nativePath(path), ec);
    if (ec) {
        QFile::remove(temporary);
        return failed(ec, error);
    }
    return true;
}

#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Qt texts after << in GoogleTest's failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}

inline std::ostream& operator<<(std::ostream& os, const QByteArray& b)
{
    return os << b.toStdString();
}

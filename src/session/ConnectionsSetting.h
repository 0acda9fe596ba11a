#pragma once

#include <QString>
#include <optional>

// The number of uploads at once that the "Connections:" box of the Paths page allows, and the one an empty box
// means.
inline constexpr int maxConnections = 16;
inline constexpr int standardConnections = 4;

// The "Connections:" text as a number of connections: the standard number when empty, nothing when it is no
// whole number from 1 to maxConnections.
inline std::optional<int> connectionsSetting(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return standardConnections;
    bool number = false;
    const int n = trimmed.toInt(&number);
    if (!number || n < 1 || n > maxConnections)
        return std::nullopt;
    return n;
}

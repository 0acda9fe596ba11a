#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The most a style sheet may hold; a larger file is taken for one that cannot be read.
inline constexpr qint64 maxStyleSheetBytes = 16 * 1024 * 1024;

// The whole content of the file at path when it is a regular file of at most maxBytes; empty otherwise. A file
// named by a catalogue may be anything: a pipe or a device is neither waited on nor read.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

// Whether path is a symbolic link that leads out of the folder holding it (or nowhere): what is written or sent
// through it would reach files elsewhere.
bool isLinkLeavingItsFolder(const QString& path);

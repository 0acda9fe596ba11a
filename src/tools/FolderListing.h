#pragma once

#include <QString>
#include <string>
#include <unordered_map>

// The names in one folder with their sizes (-1 for a folder), read in one pass: a large site names every picture
// and thumbnail of its image folder, and a look-up by name is far cheaper than a file system call per name.
// Names are kept as the file system gives them (UTF-8 here). Empty when the folder cannot be read.
using FolderListing = std::unordered_map<std::string, qint64>;
FolderListing listFolder(const QString& folder);

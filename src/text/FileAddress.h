#pragma once

#include <QString>

// A local folder as a file address: file:/// and the path, with "/" whatever the platform; a folder that ends
// with a separator keeps it, so that file names can be appended. The empty folder gives "file:///".
QString localFileAddress(const QString& folder);

#pragma once

#include <QByteArray>
#include <QString>

// Writes a generated page or data file so that no reader, stopped run or crash ever finds half of it: the
// bytes go to an unnamed (or path + ".tmp") file that is named or renamed into place only when complete; an
// existing file that already holds exactly these bytes is left untouched. False when it could not be written.
bool writePageFile(const QString& path, const QByteArray& bytes);

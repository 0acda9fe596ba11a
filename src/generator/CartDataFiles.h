#pragma once

#include <QByteArray>
#include <QString>

struct AppState;
class Interaction;

// Gives slot k of shipping classes 2 to 10 the shipping type of slot k of class 1, through a connection of its own
// to catalogFile and in one transaction. False when the file could not be read or written.
bool propagateShippingTypes(const QString& catalogFile);

// A number as the cart script reads it: a blank or a minus sign, plain decimal digits without a leading zero or
// trailing zeros (" 3 ", " 4.5 ", " .0825 ", "-2 "), and a trailing blank.
QByteArray cartNumber(double value);

// Writes shipping.dat, taxes.dat and cards.dat into htmlDir, the run's site folder. A file that cannot be written
// is reported and the result is false, which ends the run.
bool writeCartDataFiles(AppState& state, Interaction& ui, const QString& htmlDir);

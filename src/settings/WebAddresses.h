#pragma once

#include <QString>

// The rules for the two web addresses a user types, so that every link the generator builds from them works.

// Checks the "WWW URL:" and puts it into its stored form: trimmed, without a final "/" (the generator adds one).
// Empty is allowed (a shop made for local viewing only). Returns what is wrong, for the user, or empty.
QString normaliseWwwUrl(QString& url);

// Checks the "Image URL:" against the stored WWW URL and puts it into its stored form: a folder below the WWW URL.
// A full address below the WWW URL is cut down to the part below it; any other full address is refused. Returns
// what is wrong, for the user, or empty.
QString normaliseImageUrl(QString& imageUrl, const QString& wwwUrl);

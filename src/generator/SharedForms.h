#pragma once

#include "generator/StyleToken.h"

#include <QByteArray>
#include <QString>

struct GenerationContext;

// How a page spells the `back` token. C is the HTML colour, P the image prefix and file name.
enum class BackSpelling {
    Upper, // BGCOLOR=C or BACKGROUND="P": home body, company info, body page of a category without children
    SearchPage, // BGCOLOR="C" or BACKGROUND=P
    Lower, // bgcolor=C or BACKGROUND="P": toolbar, body page of a category with children, item pages
};

// A page's four colours as stored; the background may instead name a picture (any text without a leading "#").
struct PageColours
{
    QString background, text, link, vlink;
};

// The four colour attribute tokens, ready to write. A colour that is empty writes nothing.
struct ColourAttributes
{
    QByteArray back, text, link, vlink;

    static ColourAttributes of(const PageColours& colours, BackSpelling spelling, const QString& imagePrefix);
    // Appends the value when `token` is one of back, text, link and vlink; false otherwise.
    bool append(StyleToken token, QByteArray& page) const;
};

// The company tokens and imagepath, encoded once per run.
struct CompanyTokens
{
    QByteArray companyName, address1, address2, city, state, zip, phone, email, logo, imagePath;

    static CompanyTokens of(const GenerationContext& g);
    // Appends the value when `token` is a company token the page knows (phone only where phoneKnown);
    // false otherwise.
    bool append(StyleToken token, bool phoneKnown, QByteArray& page) const;
};

// The sound refresh line, with its line end; empty when there is no sound file.
QByteArray soundLine(const QString& imagePrefix, const QString& soundFile);

// A number in plain decimal: no sign for positives, no blanks, no exponent, no trailing zeros.
QByteArray plainNumber(double value);

inline const QString& orFallback(const QString& own, const QString& fallback)
{
    return own.isEmpty() ? fallback : own;
}

// The credit line that closes the home index page and the category list pages, with its line end.
QByteArray creditLine(const GenerationContext& g);

// The BODY tag of the program-written list pages, with its line end.
QByteArray listBodyTag(const PageColours& colours, const QString& imagePrefix);

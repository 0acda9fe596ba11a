/*
 * Builds the byte pieces that page writers share: colour attributes, company tokens, a sound
 * refresh line, number text, the credit line and the list pages' BODY tag. ColourAttributes and
 * CompanyTokens turn their values into UTF-8 once, in of(). append() then copies the stored bytes
 * for a style token, returning false for a token it does not handle. A background beginning with
 * '#' is a colour; any other is a picture under the image prefix.
 */
#include "generator/SharedForms.h"

#include "generator/GenerationContext.h"
#include "text/TextHelpers.h"

#include <cmath>

namespace {

// An empty colour gives no attribute at all, not the word with nothing after it.
QByteArray attribute(const char* word, const QString& colour)
{
    if (colour.isEmpty())
        return {};
    return QByteArray(word) + htmlColor(colour).toUtf8();
}

QByteArray backAttribute(const QString& background, BackSpelling spelling, const QString& imagePrefix)
{
    if (background.isEmpty())
        return {};
    // The three colour spellings differ only in case and quoting: Upper gives BGCOLOR=x,
    // SearchPage gives BGCOLOR="x" and Lower gives bgcolor=x.
    if (background.startsWith(u'#')) {
        const QByteArray colour = htmlColor(background).toUtf8();
        switch (spelling) {
        case BackSpelling::Upper:
            return "BGCOLOR=" + colour;
        case BackSpelling::SearchPage:
            return "BGCOLOR=\"" + colour + '"';
        case BackSpelling::Lower:
            return "bgcolor=" + colour;
        }
    }
    // SearchPage is the only spelling that leaves a picture unquoted.
    const QByteArray picture = (imagePrefix + background).toUtf8();
    if (spelling == BackSpelling::SearchPage)
        return "BACKGROUND=" + picture;
    return "BACKGROUND=\"" + picture + '"';
}

} // namespace

ColourAttributes ColourAttributes::of(const PageColours& c, BackSpelling spelling, const QString& imagePrefix)
{
    return {backAttribute(c.background, spelling, imagePrefix), attribute("TEXT=", c.text), attribute("LINK=", c.link),
        attribute("VLINK=", c.vlink)};
}

bool ColourAttributes::append(StyleToken token, QByteArray& page) const
{
    switch (token) {
    case StyleToken::Back:
        page.append(back);
        return true;
    case StyleToken::Text:
        page.append(text);
        return true;
    case StyleToken::Link:
        page.append(link);
        return true;
    case StyleToken::Vlink:
        page.append(vlink);
        return true;
    default:
        return false;
    }
}

CompanyTokens CompanyTokens::of(const GenerationContext& g)
{
    return {g.companyName.toUtf8(), g.address1.toUtf8(), g.address2.toUtf8(), g.city.toUtf8(), g.state.toUtf8(),
        g.zip.toUtf8(), g.phone.toUtf8(), g.emailAccount.toUtf8(), g.logo.toUtf8(), g.imagePrefix.toUtf8()};
}

// Phone is appended only when phoneKnown, and the false return then leaves the token to the
// caller.
bool CompanyTokens::append(StyleToken token, bool phoneKnown, QByteArray& page) const
{
    switch (token) {
    case StyleToken::CompanyName:
        page.append(companyName);
        return true;
    case StyleToken::Address1:
        page.append(address1);
        return true;
    case StyleToken::Address2:
        page.append(address2);
        return true;
    case StyleToken::City:
        page.append(city);
        return true;
    case StyleToken::State:
        page.append(state);
        return true;
    case StyleToken::Zip:
        page.append(zip);
        return true;
    case StyleToken::Phone:
        if (phoneKnown)
            page.append(phone);
        return phoneKnown;
    case StyleToken::Email:
        page.append(email);
        return true;
    case StyleToken::Logo:
        page.append(logo);
        return true;
    case StyleToken::ImagePath:
        page.append(imagePath);
        return true;
    default:
        return false;
    }
}

// An empty sound file gives no line; otherwise the page refreshes after one second to the sound
// under the image prefix.
QByteArray soundLine(const QString& imagePrefix, const QString& soundFile)
{
    if (soundFile.isEmpty())
        return {};
    return "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"1; url = " + (imagePrefix + soundFile).toUtf8() + "\" > \r\n";
}

QByteArray plainNumber(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QByteArray::number(qint64(value));
    QByteArray text = QByteArray::number(value, 'f', 10);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// The link target goes in unquoted; the logo is vdlogo.jpg under the image prefix.
QByteArray creditLine(const GenerationContext& g)
{
    return "<BR><HR><BR><CENTER><H6><A HREF=" + g.creditLink.toUtf8() + " target=_top><IMG SRC=\""
        + g.imagePrefix.toUtf8() + "vdlogo.jpg\" BORDER=0><BR>CREATED WITH VENDRA</A></H6></CENTER>\r\n";
}

// Unlike ColourAttributes, text, link and vlink are written even when empty; the background is
// tested as empty, then picture, then colour.
QByteArray listBodyTag(const PageColours& c, const QString& imagePrefix)
{
    const QByteArray rest = " text=" + htmlColor(c.text).toUtf8() + " link=" + htmlColor(c.link).toUtf8()
        + " vlink=" + htmlColor(c.vlink).toUtf8() + ">\r\n";
    if (c.background.isEmpty()) // no background picture: not one of the image folder itself
        return "<BODY" + rest;
    if (!c.background.startsWith(u'#'))
        return "<BODY background=\"" + (imagePrefix + c.background).toUtf8() + '"' + rest;
    return "<BODY bgcolor=" + htmlColor(c.background).toUtf8() + rest;
}

/*
 * Checks the two web addresses and puts them into their stored form in place. Each returns a
 * message for the user, or an empty string when the text is accepted.
 */
#include "settings/WebAddresses.h"

namespace {

bool isFullAddress(const QString& text)
{
    return text.contains(QLatin1String("://"));
}

bool isWebAddress(const QString& text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

QString normaliseWwwUrl(QString& url)
{
    url = url.trimmed();
    if (url.isEmpty())
        return {};
    // Without the scheme a browser takes every link as a folder named after the host.
    if (!isWebAddress(url) || url.size() <= url.indexOf(QLatin1String("://")) + 3)
        return QStringLiteral("The WWW URL must begin with http:// or https:// and name the shop's address, for "
                              "example https://www.example.com/shop");
    while (url.endsWith(u'/'))
        url.chop(1);
    return {};
}

QString normaliseImageUrl(QString& imageUrl, const QString& wwwUrl)
{
    imageUrl = imageUrl.trimmed();
    // A folder such as "images/" is only trimmed.
    if (!isFullAddress(imageUrl))
        return {};
    QString site = wwwUrl.trimmed();
    while (site.endsWith(u'/'))
        site.chop(1);
    const QString below = site + u'/';
    if (!site.isEmpty() && isWebAddress(site)
        && (imageUrl.startsWith(below, Qt::CaseInsensitive) || imageUrl.compare(site, Qt::CaseInsensitive) == 0)) {
        imageUrl = imageUrl.mid(below.size());
        return {};
    }
    return QStringLiteral("The Image URL is the folder below the WWW URL in which the pictures are found, for "
                          "example images/: pictures are sent below the FTP DIR and found below the WWW URL")
        + (site.isEmpty() ? QString() : QStringLiteral(" (") + site + u')')
        + QStringLiteral(". A full address elsewhere cannot be used.");
}

#pragma once

#include <QString>
#include <QUrl>
#include <optional>

struct AppState;

enum class SiteTarget { Local, Www };

// Where a generated site lives on this computer and at which addresses its pages find each other, for one target,
// as a generation run for that target sets them from the catalogue's `company profile`.
struct SiteLayout
{
    SiteTarget target = SiteTarget::Local;
    QString htmlDir; // absolute, ends with "/"
    QString imageDir; // the local image folder: absolute, ends with "/"
    QString startFile;
    QUrl siteUrl; // the address the pages are at, ending with "/"
    QUrl imageUrl; // the address of the image folder, ending with "/"
    QString cgirunPath, scriptPath, imagePath; // the WWW settings as stored
    QUrl cgirunUrl; // the cart path as an address

    // What an address (already resolved against its page) points at.
    enum class Place {
        SitePage, // a file below htmlDir
        ImageFile, // a file below imageDir
        CartScript, // the cart script on the host: never checked
        FileElsewhere, // a file:// address outside the site's folders
        OtherHost, // another host, or the site's host outside the site
        Ignored, // mailto:, javascript:, a page-internal anchor
    };
    struct Target
    {
        Place place = Place::Ignored;
        QString localPath; // for SitePage and ImageFile
    };
    Target locate(const QUrl& address) const;
    // The same for an address as written on a page of a local site when it is a plain one (a relative path or a
    // file:/// address of letters, digits and "-._~" with no "." or ".." step) and leads into the site's folders,
    // worked out without parsing it as an address: a site names every picture and item page once. Empty otherwise.
    std::optional<Target> locatePlain(const QString& pageName, const QString& written) const;

    // The address of a page of the site.
    QUrl pageUrl(const QString& relativePath) const { return siteUrl.resolved(QUrl(relativePath)); }
    // A local path below htmlDir as a page name ("item3.htm", "sound/x.wav"); empty outside it.
    QString pageName(const QString& localPath) const;
};

// The layout of the catalogue in use for the target; empty when no catalogue is open or its profile cannot be read.
std::optional<SiteLayout> siteLayout(const AppState& state, SiteTarget target);

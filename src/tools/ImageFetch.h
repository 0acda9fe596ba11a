#pragma once

#include <QString>
#include <optional>

// The most an item picture may weigh and the longest its download may take.
inline constexpr qint64 maxFetchedImageBytes = 20 * 1024 * 1024;
inline constexpr long fetchTimeoutSeconds = 30;

struct FetchedImage
{
    QString path; // the downloaded file
    QString name; // the image name it should have in the catalogue
};

// The image name for an address: its last part, decoded, with everything but letters, digits, "-", "_" and "."
// made "_"; "image" when nothing is left.
QString imageNameFromUrl(const QString& url);

// Downloads an http(s) address into folder (which ends with "/"), bounded in size and time; only a JPEG or GIF
// picture (by its content) is kept, named for its content's kind. Nothing and an error text otherwise.
std::optional<FetchedImage> fetchImage(const QString& url, const QString& folder, QString* error);

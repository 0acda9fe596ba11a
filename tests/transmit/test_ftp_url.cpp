/*
 * Tests reading the FTP URL setting into an endpoint and building URL paths from folder and file
 * names. parseFtpUrl accepts a bare host, a host with a port, or a URL with one of the schemes
 * ftp, ftpes, ftps or sftp. It refuses credentials, a path, a query, a foreign scheme, a bad port
 * and an empty setting. baseUrl gives the normalised form, with the scheme's default port filled
 * in. ftpUrlPath and directoryUrl percent-encode names, and sftpQuotedPath quotes a path for an
 * SFTP command.
 */
#include "support/QtPrint.h"
#include "transmit/FtpUrl.h"

#include <gtest/gtest.h>

namespace {

// baseUrl and security are compared only when valid is true.
struct UrlCase
{
    const char* setting;
    bool valid;
    const char* baseUrl; // when valid
    FtpSecurity security;
};

class FtpUrlSetting : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(FtpUrlSetting, NamesHostPortAndSecurity)
{
    const UrlCase& c = GetParam();
    const std::optional<FtpEndpoint> endpoint = parseFtpUrl(QString::fromUtf8(c.setting));
    ASSERT_EQ(endpoint.has_value(), c.valid) << c.setting;
    if (!c.valid)
        return;
    EXPECT_EQ(endpoint->baseUrl(), QByteArray(c.baseUrl));
    EXPECT_EQ(endpoint->security, c.security);
}

INSTANTIATE_TEST_SUITE_P(Transmit, FtpUrlSetting,
    ::testing::Values(UrlCase {"ftp.example.com", true, "ftp://ftp.example.com:21/", FtpSecurity::Plain},
        UrlCase {"  ftp.example.com  ", true, "ftp://ftp.example.com:21/", FtpSecurity::Plain},
        UrlCase {"ftp.example.com:2121", true, "ftp://ftp.example.com:2121/", FtpSecurity::Plain},
        UrlCase {"ftp://ftp.example.com", true, "ftp://ftp.example.com:21/", FtpSecurity::Plain},
        UrlCase {"FTP://ftp.example.com:2121/", true, "ftp://ftp.example.com:2121/", FtpSecurity::Plain},
        UrlCase {"ftpes://ftp.example.com", true, "ftp://ftp.example.com:21/", FtpSecurity::ExplicitTls},
        UrlCase {"ftps://ftp.example.com", true, "ftps://ftp.example.com:990/", FtpSecurity::ImplicitTls},
        UrlCase {"ftps://ftp.example.com:2990", true, "ftps://ftp.example.com:2990/", FtpSecurity::ImplicitTls},
        UrlCase {"127.0.0.1:2121", true, "ftp://127.0.0.1:2121/", FtpSecurity::Plain},
        UrlCase {"ftp://[::1]:2121", true, "ftp://[::1]:2121/", FtpSecurity::Plain},
        UrlCase {"", false, "", FtpSecurity::Plain}, UrlCase {"   ", false, "", FtpSecurity::Plain},
        // Credentials never live in the setting, and a folder belongs in FTP DIR.
        UrlCase {"ftp://user:pw@ftp.example.com", false, "", FtpSecurity::Plain},
        UrlCase {"ftp://ftp.example.com/www", false, "", FtpSecurity::Plain},
        UrlCase {"http://www.example.com", false, "", FtpSecurity::Plain},
        UrlCase {"sftp://ftp.example.com", true, "sftp://ftp.example.com:22/", FtpSecurity::Ssh},
        UrlCase {"SFTP://shop.example:2222/", true, "sftp://shop.example:2222/", FtpSecurity::Ssh},
        UrlCase {"sftp://user@shop.example", false, "", FtpSecurity::Plain},
        UrlCase {"ftp.example.com:port", false, "", FtpSecurity::Plain},
        UrlCase {"ftp.example.com:99999", false, "", FtpSecurity::Plain},
        UrlCase {"ftp.example.com?x=1", false, "", FtpSecurity::Plain}));

struct PathCase
{
    const char* path;
    const char* urlPath;
};

class FtpPathInUrl : public ::testing::TestWithParam<PathCase>
{
};

// Each name is percent-encoded whole, so '#', '%', '?' and ';' cannot split it. Empty segments and
// a trailing slash are dropped, and a leading slash becomes "%2F", so "/var/www" stays distinct
// from "var/www".
TEST_P(FtpPathInUrl, KeepsEveryNameWhole)
{
    EXPECT_EQ(ftpUrlPath(QString::fromUtf8(GetParam().path)), QByteArray(GetParam().urlPath));
}

INSTANTIATE_TEST_SUITE_P(Transmit, FtpPathInUrl,
    ::testing::Values(PathCase {"", ""}, PathCase {"item1.htm", "item1.htm"},
        PathCase {"my shop #2 100%.htm", "my%20shop%20%232%20100%25.htm"}, PathCase {"a?b;c.htm", "a%3Fb%3Bc.htm"},
        PathCase {"www/shop", "www/shop"}, PathCase {"www/shop/", "www/shop"}, PathCase {"www//shop", "www/shop"},
        PathCase {"/var/www", "%2Fvar/www"}, PathCase {"/", "%2F"},
        PathCase {"images/thumbs/caf\xc3\xa9.jpg", "images/thumbs/caf%C3%A9.jpg"}));

struct FolderCase
{
    const char* setting;
    const char* directory;
    const char* url;
};

class RemoteFolderUrl : public ::testing::TestWithParam<FolderCase>
{
};

// An FTP path is relative to the log-in directory; an SFTP one to the user's home, "~", unless it is absolute.
TEST_P(RemoteFolderUrl, IsBelowTheLogInDirectoryUnlessAbsolute)
{
    const std::optional<FtpEndpoint> endpoint = parseFtpUrl(QString::fromUtf8(GetParam().setting));
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->directoryUrl(QString::fromUtf8(GetParam().directory)), QByteArray(GetParam().url));
}

// FTP folders are appended to the base URL with a closing slash. An SFTP relative folder goes
// below "~/", and an absolute one replaces it, so "/" gives the bare base URL.
INSTANTIATE_TEST_SUITE_P(Transmit, RemoteFolderUrl,
    ::testing::Values(FolderCase {"ftp.example.com", "", "ftp://ftp.example.com:21/"},
        FolderCase {"ftp.example.com", "www/shop", "ftp://ftp.example.com:21/www/shop/"},
        FolderCase {"ftp.example.com", "/var/www", "ftp://ftp.example.com:21/%2Fvar/www/"},
        FolderCase {"sftp://h.example", "", "sftp://h.example:22/~/"},
        FolderCase {"sftp://h.example", "www/my shop", "sftp://h.example:22/~/www/my%20shop/"},
        FolderCase {"sftp://h.example", "/var/www", "sftp://h.example:22/var/www/"},
        FolderCase {"sftp://h.example", "/", "sftp://h.example:22/"}));

TEST(SftpQuotedPath, QuotesAndEscapesTheName)
{
    // The path is wrapped in double quotes, and each quote or backslash inside it gets a
    // backslash: a "b" c\d becomes "a \"b\" c\\d".
    EXPECT_EQ(sftpQuotedPath("site/o-1.txt"), QByteArray("\"site/o-1.txt\""));
    EXPECT_EQ(sftpQuotedPath("a \"b\" c\\d"), QByteArray("\"a \\\"b\\\" c\\\\d\""));
}

} // namespace

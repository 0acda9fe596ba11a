#include "support/QtPrint.h"
#include "transmit/FtpUrl.h"

#include <gtest/gtest.h>

namespace {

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
        UrlCase {"sftp://ftp.example.com", false, "", FtpSecurity::Plain},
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

} // namespace

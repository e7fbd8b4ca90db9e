// The name rule the login post and the web engine both hold a server's
// certificate to: the server's name among the certificate's subject
// alternative names, never its common name alone.
#include "net/ServerCertificate.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A self-signed certificate with that common name and those alternative
// names (openssl's syntax; none when empty).
QSslCertificate makeCertificate(const QString& strCommonName, const QString& strAltNames)
{
    QTemporaryDir dir;
    QStringList args{"req",
                     "-x509",
                     "-newkey",
                     "ec",
                     "-pkeyopt",
                     "ec_paramgen_curve:prime256v1",
                     "-nodes",
                     "-keyout",
                     dir.filePath("key.pem"),
                     "-days",
                     "1",
                     "-subj",
                     "/CN=" + strCommonName};
    if (!strAltNames.isEmpty())
        args << "-addext"
             << "subjectAltName=" + strAltNames;
    QProcess openssl;
    openssl.start("openssl", args);
    EXPECT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << openssl.readAllStandardError().data();
    return QSslCertificate(openssl.readAllStandardOutput());
}

TEST(ServerCertificate, TheNameMustBeAmongTheAlternativeNames)
{
    const struct
    {
        const char* pszCommonName;
        const char* pszAltNames;
        const char* pszHost;
        bool bNamed;
    } cases[] = {
        {"tms.example", "DNS:tms.example", "tms.example", true},
        {"x", "DNS:TMS.Example", "tms.example", true},
        {"x", "DNS:*.example", "tms.example", true},
        {"x", "DNS:*.example", "a.tms.example", false},  // one label only
        {"x", "DNS:*.example", "example", false},
        {"x", "DNS:*.0.0.1", "127.0.0.1", false},  // never an address
        {"x", "IP:127.0.0.1", "127.0.0.1", true},
        {"x", "IP:::1", "::1", true},
        {"x", "DNS:127.0.0.1", "127.0.0.1", false},
        {"tms.example", "DNS:other.example", "tms.example", false},
        {"tms.example", "", "tms.example", false},  // the name only in the common name
        {"127.0.0.1", "", "127.0.0.1", false},
    };
    for (const auto& c : cases) {
        const QSslCertificate certificate = makeCertificate(c.pszCommonName, c.pszAltNames);
        ASSERT_FALSE(certificate.isNull());
        const QString strWhy = ServerNameRefusal(certificate, c.pszHost);
        EXPECT_EQ(strWhy.isEmpty(), c.bNamed) << c.pszAltNames << " for " << c.pszHost << ": " << strWhy.toStdString();
    }
    EXPECT_NE(
        ServerNameRefusal(makeCertificate("tms.example", ""), "tms.example").indexOf("no subject alternative name"),
        -1);
}

// A certificate of no authority in the system's store is not trusted, even
// when it names the server.
TEST(ServerCertificate, TheSystemStoreDecidesTheChain)
{
    const QSslCertificate certificate = makeCertificate("tms.example", "DNS:tms.example");
    const QString strWhy = SystemTrustRefusal({certificate}, "tms.example");
    EXPECT_NE(strWhy.indexOf("the system's certificate store does not trust it"), -1) << strWhy.toStdString();
    EXPECT_EQ(SystemTrustRefusal({}, "tms.example"), "the server gave no certificate");
}

}  // namespace

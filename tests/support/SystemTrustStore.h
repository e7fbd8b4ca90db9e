#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The system's certificate store with one more authority, for this test
// process alone: inside the private mount namespace netns-run makes, a bundle
// of the system's authorities and certificatePem is bound over the system's
// bundle (/etc/ssl/certs/ca-certificates.crt), which the login post (libcurl)
// and Qt's system authorities read, and unbound again by the destructor. The
// web engine's own store (NSS) does not read that file. Nothing is changed
// outside the namespace: without one, nothing is bound and Why() says why.
class CSystemTrustStore
{
public:
    explicit CSystemTrustStore(const QByteArray& certificatePem);
    ~CSystemTrustStore();
    CSystemTrustStore(const CSystemTrustStore&) = delete;
    CSystemTrustStore& operator=(const CSystemTrustStore&) = delete;

    // Empty when the authority is in place.
    QString Why() const { return m_strWhy; }

    static const char* BundlePath() { return "/etc/ssl/certs/ca-certificates.crt"; }

private:
    QTemporaryDir m_dir;
    QString m_strWhy;
    bool m_bMounted = false;
};

#pragma once

#include <QByteArray>
#include <QString>

// Trust in one certificate for this test process only, never the system's
// store. While a CPostTrust lives, the login posts made in the process accept
// servers whose chain ends in that certificate, besides those the system's
// store accepts anyway; nothing extra is trusted after.
class CPostTrust
{
public:
    explicit CPostTrust(const QByteArray& certificatePem);
    ~CPostTrust();
    CPostTrust(const CPostTrust&) = delete;
    CPostTrust& operator=(const CPostTrust&) = delete;

    // False when the text held no certificate (nothing was changed).
    bool IsValid() const { return m_bValid; }

private:
    bool m_bValid = false;
};

// Makes an NSS certificate database in strHome/.pki/nssdb, where the web
// engine's network stack looks for the user's certificates when HOME is
// strHome, holding certificatePem as a trusted authority for web sites. Uses
// the certutil program (Debian libnss3-tools). Empty on success, otherwise what
// failed.
QString MakeBrowserTrustStore(const QString& strHome, const QByteArray& certificatePem);

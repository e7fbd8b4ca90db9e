#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>

// Trust in one certificate for this test process only, never the system's
// store. While a CSocketTrust lives, TLS sockets made in the process (the login
// post's) accept servers whose chain ends in that certificate, besides those
// the default configuration accepts anyway; the default comes back after.
class CSocketTrust
{
public:
    explicit CSocketTrust(const QByteArray& certificatePem);
    ~CSocketTrust();
    CSocketTrust(const CSocketTrust&) = delete;
    CSocketTrust& operator=(const CSocketTrust&) = delete;

    // False when the text held no certificate (nothing was changed).
    bool IsValid() const { return m_bValid; }

private:
    QSslConfiguration m_saved;
    bool m_bValid = false;
};

// Makes an NSS certificate database in strHome/.pki/nssdb, where the web
// engine's network stack looks for the user's certificates when HOME is
// strHome, holding certificatePem as a trusted authority for web sites. Uses
// the certutil program (Debian libnss3-tools). Empty on success, otherwise what
// failed.
QString MakeBrowserTrustStore(const QString& strHome, const QByteArray& certificatePem);

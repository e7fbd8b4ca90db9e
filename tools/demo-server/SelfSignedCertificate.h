#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

// A private key and a certificate signed by that key, made in memory when the
// server starts in TLS mode: valid for the names localhost, 127.0.0.1 and ::1
// for 30 days from an hour ago. Nothing trusts it until a client adds it to its
// own store (the PEM text is that certificate).
class CSelfSignedCertificate
{
public:
    // False with strError set when OpenSSL fails to make the key or certificate.
    // With bCommonNameOnly the certificate names the server only in its common
    // name, "localhost", and lists no alternative names (what browsers refuse).
    bool Make(std::string& strError, bool bCommonNameOnly = false);

    X509* Certificate() const { return m_pCertificate.get(); }
    EVP_PKEY* Key() const { return m_pKey.get(); }
    const std::string& Pem() const { return m_strPem; }
    // The SHA-256 digest of the certificate, in upper-case hex pairs joined by ':'.
    const std::string& Fingerprint() const { return m_strFingerprint; }

private:
    struct CFreeX509
    {
        void operator()(X509* p) const { X509_free(p); }
    };
    struct CFreeKey
    {
        void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    };

    std::unique_ptr<X509, CFreeX509> m_pCertificate;
    std::unique_ptr<EVP_PKEY, CFreeKey> m_pKey;
    std::string m_strPem;
    std::string m_strFingerprint;
};

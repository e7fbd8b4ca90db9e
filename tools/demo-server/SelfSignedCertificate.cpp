/*
 * Makes a P-256 key and a certificate signed with it, then derives the PEM text and the
 * fingerprint from the finished certificate. Make runs in a fixed order: key, certificate fields,
 * extensions, signature, encoding. A failure at any stage returns false, and members set by
 * earlier stages keep their values, so the getters are meaningful only after Make has returned
 * true.
 */
#include "SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace {

// 2,592,000 seconds, counted from the moment of making; the start of validity is set separately,
// an hour earlier.
constexpr long kValidSeconds = 30L * 24 * 60 * 60;

// Takes the oldest entry off OpenSSL's error queue, so it should be called directly after the
// failure it reports.
std::string openSslError(const char* pszWhat)
{
    char szText[256] = {};
    ERR_error_string_n(ERR_get_error(), szText, sizeof szText);
    return std::string(pszWhat) + ": " + szText;
}

// A random positive 128-bit serial number, so that a client that has seen an
// earlier certificate of this server never takes the new one for it.
bool setRandomSerial(X509* pCert)
{
    BIGNUM* pNumber = BN_new();
    // With at most 127 random bits the top bit of a 16-byte number stays clear, which keeps the
    // encoded integer positive. The value is written into the serial number that the certificate
    // already owns.
    bool bDone = pNumber && BN_rand(pNumber, 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1
                 && BN_to_ASN1_INTEGER(pNumber, X509_get_serialNumber(pCert)) != nullptr;
    BN_free(pNumber);
    return bDone;
}

bool addExtension(X509* pCert, X509V3_CTX& context, int nNid, const char* pszValue)
{
    X509_EXTENSION* pExtension = X509V3_EXT_conf_nid(nullptr, &context, nNid, pszValue);
    // X509_add_ext stores a copy, so the extension is freed below whether or not it was added;
    // freeing null does nothing.
    const bool bAdded = pExtension && X509_add_ext(pCert, pExtension, -1) == 1;
    X509_EXTENSION_free(pExtension);
    return bAdded;
}

}  // namespace

bool CSelfSignedCertificate::Make(std::string& strError, bool bCommonNameOnly)
{
    m_pKey.reset(EVP_EC_gen("P-256"));
    if (!m_pKey) {
        strError = openSslError("cannot make the TLS key");
        return false;
    }
    m_pCertificate.reset(X509_new());
    X509* pCert = m_pCertificate.get();
    // The name belongs to the certificate and must not be freed here. Entries added through it
    // change the subject directly.
    X509_NAME* pName = pCert ? X509_get_subject_name(pCert) : nullptr;
    // The chain stops at the first step that fails. Starting the validity an hour back lets a
    // client whose clock runs slightly slow accept the certificate.
    bool bMade =
        pName && X509_set_version(pCert, X509_VERSION_3) == 1 && setRandomSerial(pCert)
        && X509_gmtime_adj(X509_getm_notBefore(pCert), -3600) != nullptr
        && X509_gmtime_adj(X509_getm_notAfter(pCert), kValidSeconds) != nullptr
        && X509_NAME_add_entry_by_txt(
               pName, "CN", MBSTRING_UTF8,
               reinterpret_cast<const unsigned char*>(bCommonNameOnly ? "localhost" : "Tarvik demo server"), -1, -1, 0)
               == 1
        && X509_set_issuer_name(pCert, pName) == 1 && X509_set_pubkey(pCert, m_pKey.get()) == 1;
    if (bMade) {
        // Its own issuer: a client trusts it by taking it as a trust anchor,
        // which browsers accept only from a CA certificate.
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // The certificate is both issuer and subject. The "hash" and "keyid" values below are
        // worked out from this context, so the public key must already be set, and the subject key
        // identifier must be added before the authority key identifier that refers to it. Signing
        // comes last because the signature covers all extensions.
        X509V3_set_ctx(&context, pCert, pCert, nullptr, nullptr, 0);
        bMade = addExtension(pCert, context, NID_basic_constraints, "critical,CA:TRUE")
                && addExtension(pCert, context, NID_subject_key_identifier, "hash")
                && addExtension(pCert, context, NID_authority_key_identifier, "keyid:always")
                && addExtension(pCert, context, NID_key_usage, "critical,digitalSignature,keyCertSign")
                && addExtension(pCert, context, NID_ext_key_usage, "serverAuth")
                && (bCommonNameOnly
                    || addExtension(pCert, context, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1"))
                && X509_sign(pCert, m_pKey.get(), EVP_sha256()) > 0;
    }
    if (!bMade) {
        strError = openSslError("cannot make the TLS certificate");
        return false;
    }

    BIO* pBio = BIO_new(BIO_s_mem());
    char* pData = nullptr;
    long nSize = 0;
    if (pBio && PEM_write_bio_X509(pBio, pCert) == 1)
        nSize = BIO_get_mem_data(pBio, &pData);
    // Copied before the BIO is freed, since pData points into its buffer. If the write failed, the
    // text is empty and the check below reports it.
    m_strPem.assign(pData ? pData : "", nSize > 0 ? static_cast<std::size_t>(nSize) : 0);
    BIO_free(pBio);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nDigest = 0;
    if (m_strPem.empty() || X509_digest(pCert, EVP_sha256(), digest, &nDigest) != 1) {
        strError = openSslError("cannot encode the TLS certificate");
        return false;
    }
    // Emptied first, because a repeated Make would otherwise append to the old fingerprint.
    m_strFingerprint.clear();
    for (unsigned int i = 0; i < nDigest; ++i) {
        char szPair[4];
        // Two digits, a colon and the terminating zero fill the four bytes. The last pair has no
        // colon, so the 32 bytes of SHA-256 give 64 + 31 = 95 characters.
        std::snprintf(szPair, sizeof szPair, i + 1 < nDigest ? "%02X:" : "%02X", digest[i]);
        m_strFingerprint += szPair;
    }
    return true;
}

#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// The rule both the login post and the web engine hold a server's certificate
// to, beside their own checks: the name of the server must be among the
// certificate's subject alternative names (a DNS name, a wildcard for the
// left-most label, or an IP address). A certificate that gives the name only
// in its common name is refused: the web engine always refuses it, so the
// login must not succeed into pages that fail.
//
// The reason a certificate is refused for strHost, or empty when it names it.
QString ServerNameRefusal(const QSslCertificate& certificate, const QString& strHost);

// The reason the system's certificate store (QSslConfiguration's system
// authorities) does not trust chain (the server's certificate first) for
// strHost, or empty when it does: the chain must end in an authority of the
// store and be valid now, and the name must pass ServerNameRefusal.
QString SystemTrustRefusal(const QList<QSslCertificate>& chain, const QString& strHost);

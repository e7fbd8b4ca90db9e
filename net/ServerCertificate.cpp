#include "net/ServerCertificate.h"

#include <QHostAddress>
#include <QSslError>
#include <QStringList>

namespace {

// A DNS name of the certificate against the host, without regard to case; a
// wildcard stands for the whole left-most label only, and never for an
// address.
bool dnsNameMatches(QString strName, const QString& strHost)
{
    strName = strName.toLower();
    if (!strName.startsWith(QStringLiteral("*.")))
        return strName == strHost;
    const qsizetype nDot = strHost.indexOf(u'.');
    return nDot > 0 && QHostAddress(strHost).isNull() && strHost.mid(nDot) == strName.mid(1);
}

}  // namespace

QString ServerNameRefusal(const QSslCertificate& certificate, const QString& strHost)
{
    const QMultiMap<QSsl::AlternativeNameEntryType, QString> names = certificate.subjectAlternativeNames();
    if (names.isEmpty())
        return QStringLiteral("the certificate lists no subject alternative name (a name only in its common "
                              "name, \"%1\", is refused)")
            .arg(certificate.subjectInfo(QSslCertificate::CommonName).join(u", "));
    QString strLowerHost = strHost.toLower();
    if (strLowerHost.endsWith(u'.'))
        strLowerHost.chop(1);
    const QHostAddress address(strLowerHost);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.key() == QSsl::DnsEntry && address.isNull() && dnsNameMatches(it.value(), strLowerHost))
            return {};
        if (it.key() == QSsl::IpAddressEntry && !address.isNull() && address.isEqual(QHostAddress(it.value())))
            return {};
    }
    return QStringLiteral("the certificate does not name %1 among its subject alternative names (%2)")
        .arg(strHost, QStringList(names.values()).join(u", "));
}

QString SystemTrustRefusal(const QList<QSslCertificate>& chain, const QString& strHost)
{
    if (chain.isEmpty())
        return QStringLiteral("the server gave no certificate");
    // The chain alone: the name is judged by the rule above, which is
    // stricter than Qt's (that would take a common name).
    const QList<QSslError> errors = QSslCertificate::verify(chain);
    if (!errors.isEmpty()) {
        QStringList texts;
        for (const QSslError& error : errors)
            texts.append(error.errorString());
        texts.removeDuplicates();
        return QStringLiteral("the system's certificate store does not trust it: ") + texts.join(u"; ");
    }
    return ServerNameRefusal(chain.front(), strHost);
}

#pragma once

#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QTcpServer>

#include <string>

// An HTTPS server on 127.0.0.1 whose certificate is self-signed, made at start
// with the openssl program. It answers every request with the page "secret",
// and counts the requests that got through the TLS handshake.
class CBrowserTlsServer : public QTcpServer
{
public:
    // Makes the key and certificate in strDir and listens on a free port; false
    // when either fails (Messages() says why).
    bool Start(const QString& strDir);
    // "https://127.0.0.1:<port>" followed by strTarget.
    std::string Url(const std::string& strTarget) const;
    int Requests() const { return m_nRequests; }
    QString Messages() const { return m_strMessages; }

protected:
    void incomingConnection(qintptr nSocket) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_nRequests = 0;
    QString m_strMessages;
};

#pragma once

#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QTcpServer>

#include <string>

// An HTTPS server on 127.0.0.1 whose certificate is self-signed, made at start
// with the openssl program. It answers every request with the page "secret"
// (or the answer set), and counts the requests that got through the TLS
// handshake.
class CBrowserTlsServer : public QTcpServer
{
public:
    // How the connection goes on after the answer.
    enum EEnd {
        KeepOpen,
        CloseProperly,  // TLS's closing alert (close_notify), then the end of the connection
        CutShort,       // the end of the connection without the closing alert
    };

    // Makes the key and certificate in strDir and listens on nPort (a free
    // port for 0); false when either fails (Messages() says why). The
    // certificate names strCommonName and lists strAltNames (openssl's
    // subjectAltName syntax; none when empty).
    bool Start(const QString& strDir, const QString& strCommonName = QStringLiteral("127.0.0.1"),
               const QString& strAltNames = QStringLiteral("IP:127.0.0.1"), quint16 nPort = 0);
    void SetAnswer(const QByteArray& bytes, EEnd eEnd)
    {
        m_answer = bytes;
        m_eEnd = eEnd;
    }
    // The certificate in PEM, for a client to trust.
    QByteArray CertificatePem() const { return m_certificate.toPem(); }
    // "https://127.0.0.1:<port>" followed by strTarget.
    std::string Url(const std::string& strTarget) const;
    int Requests() const { return m_nRequests; }
    QString Messages() const { return m_strMessages; }

protected:
    void incomingConnection(qintptr nSocket) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QByteArray m_answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 6\r\n\r\nsecret";
    EEnd m_eEnd = KeepOpen;
    int m_nRequests = 0;
    QString m_strMessages;
};

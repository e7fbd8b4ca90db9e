/*
 * A loopback TLS server that gives tests a real encrypted peer with a prepared answer. Start has
 * the openssl tool write a key and a self-signed certificate, loads both and only then listens.
 * Each accepted connection gets its own TLS socket, which writes m_answer and ends the way m_eEnd
 * says; both are read when a request arrives, so they can change between requests.
 */
#include "support/BrowserTlsServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QSslSocket>

#include <sys/socket.h>

bool CBrowserTlsServer::Start(const QString& strDir, const QString& strCommonName, const QString& strAltNames,
                              quint16 nPort)
{
    const QDir dir(strDir);
    const QString strKey = dir.filePath(QStringLiteral("key.pem"));
    const QString strCert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // The -nodes option leaves the key unencrypted, so it loads without a passphrase. The key type
    // must stay in step with QSsl::Ec below.
    QStringList args{
        "req",  "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", strKey,
        "-out", strCert, "-days",   "2",  "-subj",    "/CN=" + strCommonName};
    if (!strAltNames.isEmpty())
        args << "-addext"
             << "subjectAltName=" + strAltNames;
    openssl.start(QStringLiteral("openssl"), args);
    // Blocks for at most 30 seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        m_strMessages = QStringLiteral("openssl: ") + openssl.errorString() + u' '
                        + QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    QFile keyFile(strKey);
    QFile certFile(strCert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return false;
    m_key = QSslKey(keyFile.readAll(), QSsl::Ec);
    m_certificate = QSslCertificate(certFile.readAll());
    if (m_key.isNull() || m_certificate.isNull()) {
        m_strMessages = QStringLiteral("the key or certificate does not load");
        return false;
    }
    // With port 0 the system picks a free one, which Url then reads from serverPort.
    if (!listen(QHostAddress::LocalHost, nPort)) {
        m_strMessages = errorString();
        return false;
    }
    return true;
}

std::string CBrowserTlsServer::Url(const std::string& strTarget) const
{
    if (serverPort() == 443)
        return "https://127.0.0.1" + strTarget;
    return "https://127.0.0.1:" + std::to_string(serverPort()) + strTarget;
}

void CBrowserTlsServer::incomingConnection(qintptr nSocket)
{
    auto* pSocket = new QSslSocket(this);
    if (!pSocket->setSocketDescriptor(nSocket)) {
        delete pSocket;
        return;
    }
    pSocket->setLocalCertificate(m_certificate);
    pSocket->setPrivateKey(m_key);
    connect(pSocket, &QSslSocket::disconnected, pSocket, &QObject::deleteLater);
    connect(pSocket, &QSslSocket::readyRead, pSocket, [this, pSocket] {
        // The blank line that closes the request headers triggers the answer.
        if (!pSocket->readAll().contains("\r\n\r\n"))
            return;
        ++m_nRequests;
        pSocket->write(m_answer);
        if (m_eEnd == CloseProperly) {
            pSocket->disconnectFromHost();
        } else if (m_eEnd == CutShort) {
            // The shutdown below bypasses Qt's buffers, so the answer is pushed out first. The
            // client then sees the stream end without a TLS closing alert, unlike after
            // disconnectFromHost.
            pSocket->flush();
            shutdown(static_cast<int>(pSocket->socketDescriptor()), SHUT_WR);
        }
    });
    // The handshake needs the certificate and key, so it starts after both are set.
    pSocket->startServerEncryption();
}

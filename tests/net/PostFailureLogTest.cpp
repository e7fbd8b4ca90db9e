// A login post that fails leaves curl's own reason in the support log: the
// code, curl's text for it and the detail curl gives (the address, the TLS
// library's complaint), as the user's support reads it after a failed press.

#include "LoginPress.h"
#include "support/BrowserTlsServer.h"
#include "support/HttpTestServer.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class PostFailureLog : public CLoginPressTest
{};

TEST_F(PostFailureLog, EachFailedPostGivesCurlsReason)
{
    // The reply breaks off before its announced length is reached, which curl reports below as 100
    // bytes remaining.
    CHttpTestServer plain(
        [](const CHttpSeenRequest&) { return HttpRaw("{\"flag\":true}", CHttpTestAnswer::BreakOff); });
    ASSERT_TRUE(plain.Listen());
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Its number is read before close(), after which
    // serverPort() would give 0, and connections to it are then refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 nClosedPort = closed.serverPort();
    closed.close();
    // Speaks HTTP at once, where a TLS server would answer the handshake.
    QTcpServer speaksFirst;
    ASSERT_TRUE(speaksFirst.listen(QHostAddress::LocalHost, 0));
    // Writes without reading the client's handshake, so the TLS library finds plain text where a
    // TLS record should start and reports "wrong version number". disconnectFromHost still sends
    // what was written before it closes.
    QObject::connect(&speaksFirst, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* pSocket = speaksFirst.nextPendingConnection()) {
            pSocket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            pSocket->disconnectFromHost();
        }
    });
    // Declared before the server that is started with its path, so the directory is removed after
    // that server is gone.
    QTemporaryDir tlsDir;
    CBrowserTlsServer untrusted;
    ASSERT_TRUE(untrusted.Start(tlsDir.path())) << untrusted.Messages().toStdString();

    const std::string strPlain = "127.0.0.1:" + std::to_string(plain.Port());
    const struct
    {
        const char* m_pszName;
        std::string m_strEntry;
        std::vector<std::string> m_reasons;
    } cases[] = {
        {"a port nobody listens on",
         "127.0.0.1:" + std::to_string(nClosedPort),
         {"curl error 7, Couldn't connect to server: Failed to connect to 127.0.0.1 port "
          + std::to_string(nClosedPort)}},
        {"HTTPS to a server without TLS",
         "https://127.0.0.1:" + std::to_string(speaksFirst.serverPort()),
         {"curl error 35, SSL connect error: ", "wrong version number"}},
        {"a certificate nobody trusts",
         "https://127.0.0.1:" + std::to_string(untrusted.serverPort()),
         {"curl error 60, SSL peer certificate or SSH remote key was not OK: SSL certificate problem: "
          "self-signed certificate"}},
        {"an answer cut short",
         strPlain,
         {"curl error 18, Transferred a partial file: transfer closed with 100 bytes remaining"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        WriteServer(c.m_strEntry);
        const CPressed pressed = Press();
        // The window shows the same text for each failure, so only the log tells them apart. It
        // holds just this press's lines, so an earlier row's reason cannot satisfy a later one.
        EXPECT_EQ(pressed.m_strShown, QStringLiteral("登陆失败"));
        for (const std::string& strReason : c.m_reasons)
            EXPECT_NE(pressed.m_strLog.find(strReason), std::string::npos) << strReason << "\n" << pressed.m_strLog;
        EXPECT_NE(pressed.m_strLog.find(": failed after "), std::string::npos) << pressed.m_strLog;
        // curl gives this text for a code it does not know.
        EXPECT_EQ(pressed.m_strLog.find("Unknown error"), std::string::npos) << pressed.m_strLog;
    }
}

}  // namespace

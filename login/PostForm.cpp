#include "login/PostForm.h"

#include "app/CookieStore.h"
#include "login/HostHeader.h"
#include "login/HttpReplyParser.h"
#include "login/RedirectRule.h"
#include "skin/document/ResourceStore.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkCookie>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

// The post speaks HTTP/1.1 itself on a socket of the thread's own event loop.
// A client that parses the answer on a thread of its own cannot be held to a
// size limit from here: it reads a chunked body for as long as the server keeps
// sending, without handing anything over. Reading here, in bounded pieces,
// keeps every limit exact and the memory of a post within a few times the
// reply limit.

namespace {

// Bytes taken from the socket at a time; also the socket's own buffer.
constexpr qint64 kReadPiece = 64 * 1024;

enum class EHopEnd { Answered, NotConnected, Failed };

// The application's name from its string resource; the user agent of every post.
QByteArray userAgent()
{
    const std::string strName = LoadStringResource(57344);
    return strName.empty() ? QByteArrayLiteral("Tarvik_client") : QByteArray::fromStdString(strName);
}

// Takes the URL apart the way the request needs it: only "http" or "https"
// with a host, the scheme's port unless one is given, no user information (the
// connection is opened without user name and password) and the path "/" when
// there is none.
bool splitUrl(const std::string& strUrl, QUrl& url)
{
    url = QUrl(QString::fromStdString(strUrl), QUrl::TolerantMode);
    const bool bHttp = url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    if (!url.isValid() || !(bHttp || IsHttpsUrl(url)) || url.host().isEmpty())
        return false;
    url.setUserInfo(QString());
    url.setFragment(QString());
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return true;
}

// The system's proxy for the address, as the platform's HTTP client would use it.
QNetworkProxy proxyFor(const QUrl& url)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.front();
}

// One request of the post; a plain HTTP request through an HTTP proxy names the
// whole address, any other names path and query only.
QByteArray requestBytes(const QUrl& url, bool bPost, const QByteArray& body, bool bAbsoluteTarget)
{
    const QByteArray target = bAbsoluteTarget
                                  ? url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                                  : url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    QByteArray text = (bPost ? "POST " : "GET ") + target + " HTTP/1.1\r\n";
    text += "Host: " + HostHeaderValue(url) + "\r\n";
    text += "User-Agent: " + userAgent() + "\r\n";
    if (bPost)
        text += "Content-Type: application/x-www-form-urlencoded\r\n";
    text += "Accept: */*\r\n";
    if (bPost)
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    QByteArray cookies;
    for (const QNetworkCookie& cookie : ProcessCookieStore().cookiesForUrl(url)) {
        if (!cookies.isEmpty())
            cookies += "; ";
        cookies += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    if (!cookies.isEmpty())
        text += "Cookie: " + cookies + "\r\n";
    // No content encoding is asked for, so none has to be decoded (nor bounded).
    text += "Accept-Encoding: identity\r\nConnection: close\r\n\r\n";
    if (bPost)
        text += body;
    return text;
}

void storeCookies(const CHttpReplyParser& parser, const QUrl& url)
{
    QList<QNetworkCookie> cookies;
    for (const QByteArray& value : parser.HeaderValues("Set-Cookie"))
        cookies += QNetworkCookie::parseCookies(value);
    if (!cookies.isEmpty())
        ProcessCookieStore().setCookiesFromUrl(cookies, url);
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

// The clocks of one post, shared by its attempts and redirects.
struct CPostClock
{
    QDeadlineTimer m_connectDeadline;                  // for reaching the server at all
    std::optional<QDeadlineTimer> m_transferDeadline;  // from the first connection on
};

// One connection: connect (for HTTPS: and finish the TLS handshake), send the
// request, read the answer. Connecting is bounded by the connect deadline until
// the post first reached the server and by the transfer deadline after; the
// answer's head by the head time-out; any silence by the idle time-out;
// everything once connected by the transfer deadline.
//
// Over HTTPS the server's certificate is checked against the CA certificates
// of the default TLS configuration (the system's store) and the host name of
// the address, which is also sent as the server name (SNI). A certificate that
// does not pass, or a handshake that fails, ends the hop as failed before
// anything is sent: like a connection that cannot be made, but not tried again,
// since the same server would refuse the same way.
EHopEnd runHop(const QUrl& url, const QByteArray& request, bool bAbsoluteTarget, const QNetworkProxy& proxy,
               const CPostLimits& limits, CPostClock& clock, CHttpReplyParser& parser)
{
    const bool bTls = IsHttpsUrl(url);
    if (bTls && !QSslSocket::supportsSsl())
        return EHopEnd::Failed;
    std::unique_ptr<QTcpSocket> pSocket(bTls ? new QSslSocket : new QTcpSocket);
    QTcpSocket* const socket = pSocket.get();
    socket->setReadBufferSize(kReadPiece);

    QEventLoop loop;
    QTimer phaseTimer;  // connecting, then waiting for the head
    QTimer idleTimer;
    QTimer transferTimer;
    for (QTimer* pTimer : {&phaseTimer, &idleTimer, &transferTimer}) {
        pTimer->setSingleShot(true);
        pTimer->setTimerType(Qt::PreciseTimer);  // a bound is never cut short
    }

    bool bReached = false;  // the TCP connection stands (for HTTPS: the handshake may still fail)
    bool bConnected = false;
    bool bEnded = false;
    bool bCut = false;
    auto end = [&] {
        bEnded = true;
        loop.quit();
    };
    // Ends the hop as failed before the socket is closed: closing it announces
    // the end of the connection, which would otherwise complete an answer that
    // runs to the end of the connection.
    auto fail = [&] {
        if (!bEnded) {
            bCut = true;
            end();
            socket->abort();
        }
    };
    auto activity = [&] { idleTimer.start(limits.m_nIdleTimeoutMs); };
    auto onConnected = [&] {
        bConnected = true;
        if (!clock.m_transferDeadline)
            clock.m_transferDeadline = QDeadlineTimer(limits.m_nTransferTimeoutMs);
        transferTimer.start(remainingMs(*clock.m_transferDeadline));
        phaseTimer.start(std::min(limits.m_nHeadTimeoutMs, remainingMs(*clock.m_transferDeadline)));
        activity();
        socket->write(request);
    };
    auto onReadable = [&] {
        activity();
        while (!bEnded && socket->bytesAvailable() > 0) {
            const QByteArray piece = socket->read(kReadPiece);
            const CHttpReplyParser::EState eState = parser.Feed(piece.constData(), piece.size());
            if (parser.HasHead())
                phaseTimer.stop();
            if (eState == CHttpReplyParser::Failed)
                fail();
            else if (eState == CHttpReplyParser::Complete)
                end();
        }
    };

    for (QTimer* pTimer : {&phaseTimer, &idleTimer, &transferTimer})
        QObject::connect(pTimer, &QTimer::timeout, &loop, fail);
    QObject::connect(socket, &QTcpSocket::readyRead, &loop, onReadable);
    QObject::connect(socket, &QTcpSocket::bytesWritten, &loop, activity);
    QObject::connect(socket, &QTcpSocket::disconnected, &loop, [&] {
        if (bEnded)
            return;
        onReadable();
        if (!bEnded) {
            parser.FinishAtClose();
            end();
        }
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError eError) {
        if (eError == QAbstractSocket::RemoteHostClosedError && bConnected)
            return;  // the answer may run to the end of the connection; disconnected() decides
        fail();
    });
    QObject::connect(socket, &QTcpSocket::connected, &loop, [&] { bReached = true; });
    if (bTls) {
        auto* pTls = static_cast<QSslSocket*>(socket);
        pTls->setPeerVerifyMode(QSslSocket::VerifyPeer);
        QObject::connect(pTls, &QSslSocket::encrypted, &loop, onConnected);
        QObject::connect(pTls, &QSslSocket::sslErrors, &loop, fail);
    } else {
        QObject::connect(socket, &QTcpSocket::connected, &loop, onConnected);
    }

    const QDeadlineTimer connectDeadline =
        clock.m_transferDeadline ? *clock.m_transferDeadline : clock.m_connectDeadline;
    if (connectDeadline.hasExpired())
        return EHopEnd::NotConnected;
    phaseTimer.start(remainingMs(connectDeadline));
    if (bAbsoluteTarget) {
        socket->setProxy(QNetworkProxy::NoProxy);
        socket->connectToHost(proxy.hostName(), proxy.port());
    } else {
        socket->setProxy(proxy);
        if (bTls)
            static_cast<QSslSocket*>(socket)->connectToHostEncrypted(url.host(), RequestPort(url));
        else
            socket->connectToHost(url.host(), RequestPort(url));
    }
    if (!bEnded)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    socket->disconnect(&loop);
    socket->abort();

    if (!bConnected)
        return bReached ? EHopEnd::Failed : EHopEnd::NotConnected;
    return !bCut && parser.State() == CHttpReplyParser::Complete ? EHopEnd::Answered : EHopEnd::Failed;
}

bool isRedirect(int nStatus)
{
    return nStatus == 301 || nStatus == 302 || nStatus == 303 || nStatus == 307 || nStatus == 308;
}

CPostLimits& loginLimits()
{
    static CPostLimits limits;
    return limits;
}

}  // namespace

const CPostLimits& LoginPostLimits()
{
    return loginLimits();
}

void SetLoginPostLimits(const CPostLimits& limits)
{
    loginLimits() = limits;
}

bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply)
{
    return PostForm(strUrl, strBody, strReply, LoginPostLimits());
}

bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply, const CPostLimits& limits)
{
    QUrl configured;
    if (!splitUrl(strUrl, configured))
        return false;

    CPostClock clock{QDeadlineTimer(limits.m_nConnectTimeoutMs), std::nullopt};
    QUrl url = configured;
    bool bPost = true;
    const QByteArray body = QByteArray::fromStdString(strBody);
    for (int nRedirects = 0;; ++nRedirects) {
        const QNetworkProxy proxy = proxyFor(url);
        const bool bAbsoluteTarget = proxy.type() == QNetworkProxy::HttpProxy && !IsHttpsUrl(url);
        const QByteArray request = requestBytes(url, bPost, body, bAbsoluteTarget);
        std::unique_ptr<CHttpReplyParser> pParser;
        EHopEnd eEnd = EHopEnd::NotConnected;
        // A retry is made only while the request has not gone out, so a form is
        // never posted twice; all attempts share the connect deadline.
        for (int nAttempt = 0; nAttempt <= limits.m_nConnectRetries && eEnd == EHopEnd::NotConnected; ++nAttempt) {
            pParser = std::make_unique<CHttpReplyParser>(limits.m_nMaxReplyBytes);
            eEnd = runHop(url, request, bAbsoluteTarget, proxy, limits, clock, *pParser);
        }
        if (eEnd != EHopEnd::Answered)
            return false;
        storeCookies(*pParser, url);

        const int nStatus = pParser->Status();
        if (isRedirect(nStatus)) {
            const QList<QByteArray> locations = pParser->HeaderValues("Location");
            if (locations.size() != 1 || nRedirects >= limits.m_nMaxRedirects)
                return false;
            QUrl target = url.resolved(QUrl::fromEncoded(locations.front(), QUrl::TolerantMode));
            if (!MayFollowRedirect(configured, target))
                return false;
            target.setUserInfo(QString());
            target.setFragment(QString());
            if (target.path().isEmpty())
                target.setPath(QStringLiteral("/"));
            url = target;
            bPost = bPost && (nStatus == 307 || nStatus == 308);
            continue;
        }
        if (nStatus < 200 || nStatus >= 300)
            return false;

        const QByteArray& answer = pParser->Body();
        strReply.reserve(strReply.size() + answer.size());
        for (char c : answer) {
            if (c != '\n')
                strReply += c;
        }
        return true;
    }
}

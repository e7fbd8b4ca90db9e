#include "net/PostForm.h"

#include "net/CookieStore.h"
#include "net/CurlHop.h"
#include "net/ProxyCredentials.h"
#include "net/RedirectRule.h"
#include "skin/document/ResourceStore.h"

#include <QApplication>
#include <QNetworkCookie>
#include <QNetworkProxyFactory>
#include <QUrl>

#include <algorithm>
#include <climits>

// The post is made by libcurl, driven from the thread's own event loop: it
// authenticates to proxies (Basic, Digest, NTLM, Negotiate), falls back
// between a name's addresses (IPv6 and IPv4 side by side), checks
// certificates strictly and reads TLS to its proper end. What it may take in
// is bounded by the post's own reader (net/AnswerReader), hop by hop; the
// redirects, the proxies tried in turn, the cookies and the prompt for a
// proxy's credentials are decided here.

namespace {

QByteArray& extraCertificates()
{
    static QByteArray pem;
    return pem;
}

CPostLimits& loginLimits()
{
    static CPostLimits limits;
    return limits;
}

// The application's name from its string resource; the user agent of every post.
QByteArray userAgent()
{
    const std::string strName = LoadStringResource(57344);
    return strName.empty() ? QByteArrayLiteral("Tarvik_client") : QByteArray::fromStdString(strName);
}

bool isHttpOrHttps(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Only "http" or "https" with a host and without user information (a server
// entry never carries any), the path "/" when there is none.
bool splitUrl(const std::string& strUrl, QUrl& url)
{
    url = QUrl(QString::fromStdString(strUrl), QUrl::StrictMode);
    if (!url.isValid() || !isHttpOrHttps(url) || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    url.setFragment(QString());
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return true;
}

QByteArray cookieHeader(const QUrl& url)
{
    QByteArray cookies;
    for (const QNetworkCookie& cookie : ProcessCookieStore().cookiesForUrl(url)) {
        if (!cookies.isEmpty())
            cookies += "; ";
        cookies += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    return cookies;
}

void storeCookies(const QList<QByteArray>& values, const QUrl& url)
{
    QList<QNetworkCookie> cookies;
    for (const QByteArray& value : values)
        cookies += QNetworkCookie::parseCookies(value);
    if (!cookies.isEmpty())
        ProcessCookieStore().setCookiesFromUrl(cookies, url);
}

// The ways to the address the system's proxy setting gives, in its order;
// straight to the server when it gives none the post can use.
QList<QNetworkProxy> routesFor(const QUrl& url)
{
    QList<QNetworkProxy> routes;
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::DefaultProxy:
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::HttpCachingProxy:
        case QNetworkProxy::Socks5Proxy: routes += proxy; break;
        case QNetworkProxy::FtpCachingProxy: break;
        }
    }
    if (routes.isEmpty())
        routes += QNetworkProxy(QNetworkProxy::NoProxy);
    return routes;
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

// The clocks and the one question to the user, shared by a post's hops.
struct CPostState
{
    const CPostLimits& m_limits;
    CPostCancel* m_pCancel;
    QDeadlineTimer m_overall;
    QDeadlineTimer m_connect;  // reaching the server, until it was first reached
    bool m_bReached = false;
    bool m_bAskedUser = false;
};

// One request, along the ways in turn: a way that cannot be reached gives way
// to the next, the last way gets the retry, and a way that is not the last may
// use only its share of the connect time left, so that a silent proxy leaves
// time for the others. A proxy that refuses the credentials it was given (or
// wants some) is answered with the user's once per post; the request had not
// reached the server, so sending it again posts the form once.
CHopResult sendHop(CHopRequest request, CPostState& state)
{
    const QList<QNetworkProxy> routes = routesFor(request.m_url);
    CHopResult result = CHopResult::Ended(CHopResult::NotConnected);
    for (qsizetype nRoute = 0; nRoute < routes.size(); ++nRoute) {
        const QNetworkProxy& route = routes[nRoute];
        const qsizetype nRoutesLeft = routes.size() - nRoute;
        request.m_proxy = route;
        request.m_proxyCredentials = IsDirectRoute(route) ? std::nullopt : KnownProxyCredentials(route);
        const int nAttempts = nRoutesLeft == 1 ? 1 + state.m_limits.m_nConnectRetries : 1;
        for (int nAttempt = 0; nAttempt < nAttempts;) {
            const QDeadlineTimer& connectBy = state.m_bReached ? state.m_overall : state.m_connect;
            if (connectBy.hasExpired())
                return result;
            const int nConnectMs = static_cast<int>(remainingMs(connectBy) / nRoutesLeft);
            result = RunHop(request, state.m_limits, nConnectMs, state.m_overall, state.m_pCancel);
            state.m_bReached = state.m_bReached || result.m_bConnected;
            if (result.m_eEnd == CHopResult::ProxyRefused && !state.m_bAskedUser) {
                state.m_bAskedUser = true;
                request.m_proxyCredentials = AskProxyCredentials(QApplication::activeWindow(), request.m_url,
                                                                 route.hostName(), result.m_strProxyRealm);
                if (!request.m_proxyCredentials)
                    return result;
                // The time the user took to answer is not the server's: the
                // post's clocks start again.
                state.m_overall = QDeadlineTimer(state.m_limits.m_nTransferTimeoutMs, Qt::PreciseTimer);
                state.m_connect = QDeadlineTimer(state.m_limits.m_nConnectTimeoutMs, Qt::PreciseTimer);
                continue;
            }
            if (result.m_eEnd == CHopResult::ProxyUnreachable)
                break;
            if (result.m_eEnd != CHopResult::NotConnected)
                return result;
            ++nAttempt;
        }
    }
    return result;
}

bool isRedirect(int nStatus)
{
    return nStatus == 301 || nStatus == 302 || nStatus == 303 || nStatus == 307 || nStatus == 308;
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

void SetPostExtraCertificates(const QByteArray& pem)
{
    extraCertificates() = pem;
}

bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply)
{
    return PostForm(strUrl, strBody, strReply, LoginPostLimits());
}

bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply, const CPostLimits& limits,
              CPostCancel* pCancel, std::string* pContentType)
{
    QUrl url;
    if (!splitUrl(strUrl, url))
        return false;
    CPostState state{limits, pCancel, QDeadlineTimer(limits.m_nTransferTimeoutMs, Qt::PreciseTimer),
                     QDeadlineTimer(limits.m_nConnectTimeoutMs, Qt::PreciseTimer)};
    bool bPost = true;
    const QByteArray body = QByteArray::fromStdString(strBody);
    for (int nRedirects = 0;; ++nRedirects) {
        CHopRequest request;
        request.m_url = url;
        request.m_bPost = bPost;
        request.m_body = bPost ? body : QByteArray();
        request.m_cookies = cookieHeader(url);
        request.m_userAgent = userAgent();
        request.m_extraCertificates = extraCertificates();
        CHopResult result = sendHop(std::move(request), state);
        if (result.m_eEnd != CHopResult::Answered)
            return false;
        storeCookies(result.m_setCookies, url);

        if (isRedirect(result.m_nStatus)) {
            if (result.m_locations.size() != 1 || nRedirects >= limits.m_nMaxRedirects)
                return false;
            QUrl target = url.resolved(QUrl::fromEncoded(result.m_locations.front(), QUrl::TolerantMode));
            // Each hop is judged against the one it comes from: once on HTTPS,
            // nothing goes back to plain HTTP.
            const ERedirectHop eHop = NextRedirectHop(url, result.m_nStatus, target);
            if (eHop == ERedirectHop::Refused)
                return false;
            target.setFragment(QString());
            if (target.path().isEmpty())
                target.setPath(QStringLiteral("/"));
            url = target;
            bPost = bPost && eHop == ERedirectHop::SameRequest;
            continue;
        }
        if (result.m_nStatus < 200 || result.m_nStatus >= 300)
            return false;

        if (pContentType)
            *pContentType = result.m_contentType.toStdString();
        strReply.reserve(strReply.size() + result.m_body.size());
        for (char c : std::as_const(result.m_body)) {
            if (c != '\n')
                strReply += c;
        }
        return true;
    }
}

#pragma once

#include "net/PostLimits.h"
#include "net/ProxyCredentials.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QNetworkProxy>
#include <QUrl>

#include <optional>

class CPostCancel;

// One request of a post and the way it goes: straight to the server or
// through a proxy, with the credentials known for it.
struct CHopRequest
{
    QUrl m_url;
    bool m_bPost = true;
    QByteArray m_body;
    QByteArray m_cookies;  // the Cookie header's value; empty for none
    QByteArray m_userAgent;
    QNetworkProxy m_proxy{QNetworkProxy::NoProxy};
    std::optional<CProxyCredentials> m_proxyCredentials;
    QByteArray m_extraCertificates;  // PEM, trusted besides the system's store
};

struct CHopResult
{
    enum EEnd {
        Answered,          // a whole answer arrived (any status)
        NotConnected,      // the server could not be reached; the request did not go out
        ProxyUnreachable,  // the proxy could not be reached; the request did not go out
        ProxyRefused,      // the proxy wants (other) credentials; the request did not reach the server
        Failed,            // anything else: TLS, a broken or unbounded answer, a time-out once connected
        Cancelled,
    };
    static CHopResult Ended(EEnd eEnd)
    {
        CHopResult result;
        result.m_eEnd = eEnd;
        return result;
    }

    EEnd m_eEnd = Failed;
    bool m_bConnected = false;  // a connection stood and the request went out
    int m_nStatus = 0;
    QString m_strProxyRealm;
    QList<QByteArray> m_setCookies;
    QList<QByteArray> m_locations;
    QByteArray m_contentType;
    QByteArray m_body;
};

// Whether a way to the server is straight to it, without a proxy.
bool IsDirectRoute(const QNetworkProxy& proxy);

// Runs one request with libcurl, driven from the calling thread's Qt event
// loop (sockets through QSocketNotifier, curl's timer through a QTimer), and
// waits in a local event loop until it ends. Redirects are not followed here.
// Connecting is bounded by nConnectTimeoutMs, everything by overall; the
// limits bound the head, the body, the silence and the interim answers.
CHopResult RunHop(const CHopRequest& request, const CPostLimits& limits, int nConnectTimeoutMs,
                  const QDeadlineTimer& overall, CPostCancel* pCancel);

#include "net/CurlHop.h"

#include "net/AnswerReader.h"
#include "net/CurlApi.h"
#include "net/PostCancel.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <vector>

namespace {

long remainingMs(const QDeadlineTimer& deadline)
{
    // curl reads 0 as "no time-out": an expired deadline leaves it 1 ms.
    return static_cast<long>(std::clamp<qint64>(deadline.remainingTime(), 1, INT_MAX));
}

// The proxy as curl names it: scheme, host (an IPv6 address in brackets), port.
QByteArray proxyAddress(const QNetworkProxy& proxy)
{
    const bool bSocks = proxy.type() == QNetworkProxy::Socks5Proxy;
    QByteArray host = QUrl::toAce(proxy.hostName());
    if (host.isEmpty())
        host = proxy.hostName().toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    return (bSocks ? "socks5h://" : "http://") + host + ':' + QByteArray::number(proxy.port());
}

class CHop
{
public:
    CHop(const CCurlApi& api, const CHopRequest& request, const CPostLimits& limits)
        : m_api(api), m_request(request), m_limits(limits), m_multi(api.multi_init()), m_easy(api.easy_init())
    {
        for (QTimer* pTimer : {&m_curlTimer, &m_headTimer, &m_idleTimer}) {
            pTimer->setSingleShot(true);
            pTimer->setTimerType(Qt::PreciseTimer);  // a bound is never cut short
        }
        QObject::connect(&m_curlTimer, &QTimer::timeout, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
        QObject::connect(&m_headTimer, &QTimer::timeout, [this] { Cut(); });
        QObject::connect(&m_idleTimer, &QTimer::timeout, [this] { Cut(); });
    }
    ~CHop()
    {
        if (m_multi && m_easy)
            m_api.multi_remove_handle(m_multi, m_easy);
        if (m_easy)
            m_api.easy_cleanup(m_easy);
        if (m_multi)
            m_api.multi_cleanup(m_multi);
        m_api.slist_free_all(m_pHeaders);
    }
    CHop(const CHop&) = delete;
    CHop& operator=(const CHop&) = delete;

    CHopResult Run(int nConnectTimeoutMs, const QDeadlineTimer& overall, CPostCancel* pCancel)
    {
        CHopResult result;
        if (!m_multi || !m_easy)
            return result;
        m_overall = overall;
        Configure(std::max(nConnectTimeoutMs, 1));
        if (pCancel)
            pCancel->SetOnCancel([this] {
                m_bCancelled = true;
                Finish();
            });
        if (m_api.multi_add_handle(m_multi, m_easy) == CURLM_OK && !m_bDone)
            m_loop.exec();
        if (pCancel)
            pCancel->SetOnCancel({});
        m_api.multi_remove_handle(m_multi, m_easy);
        return Result();
    }

private:
    struct CWatch
    {
        std::unique_ptr<QSocketNotifier> m_pRead;
        std::unique_ptr<QSocketNotifier> m_pWrite;
    };

    void SetLong(CURLoption option, long nValue) { m_api.easy_setopt(m_easy, option, nValue); }
    void SetText(CURLoption option, const char* pszValue) { m_api.easy_setopt(m_easy, option, pszValue); }
    void AddHeader(const char* pszLine) { m_pHeaders = m_api.slist_append(m_pHeaders, pszLine); }

    void Configure(int nConnectTimeoutMs)
    {
        m_api.multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CHop::OnSocket);
        m_api.multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
        m_api.multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CHop::OnTimer);
        m_api.multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);

        m_url = m_request.m_url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        SetText(CURLOPT_URL, m_url.constData());
        SetText(CURLOPT_PROTOCOLS_STR, "http,https");
        SetLong(CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        SetLong(CURLOPT_NOSIGNAL, 1);
        SetLong(CURLOPT_FOLLOWLOCATION, 0);
        SetLong(CURLOPT_FORBID_REUSE, 1);
        SetLong(CURLOPT_FRESH_CONNECT, 1);
        SetText(CURLOPT_USERAGENT, m_request.m_userAgent.constData());
        if (m_request.m_bPost) {
            AddHeader("Content-Type: application/x-www-form-urlencoded");
            SetLong(CURLOPT_POST, 1);
            m_api.easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.m_body.size()));
            SetText(CURLOPT_POSTFIELDS, m_request.m_body.constData());
        } else {
            SetLong(CURLOPT_HTTPGET, 1);
        }
        AddHeader("Accept: */*");
        // No content encoding is asked for, so none has to be decoded (nor
        // bounded); the form goes out at once, without waiting for "100".
        AddHeader("Accept-Encoding: identity");
        AddHeader("Expect:");
        m_api.easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_pHeaders);
        if (!m_request.m_cookies.isEmpty())
            SetText(CURLOPT_COOKIE, m_request.m_cookies.constData());

        SetLong(CURLOPT_CONNECTTIMEOUT_MS, nConnectTimeoutMs);
        SetLong(CURLOPT_TIMEOUT_MS, remainingMs(m_overall));
        m_api.easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.m_nMaxReplyBytes));
        m_api.easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CHop::OnHeader);
        m_api.easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
        m_api.easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CHop::OnBody);
        m_api.easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        // The debug stream is the only place curl shows the answer as it came
        // in, framing included: a chunk extension that never ends reaches no
        // other callback.
        m_api.easy_setopt(m_easy, CURLOPT_DEBUGFUNCTION, &CHop::OnTrace);
        m_api.easy_setopt(m_easy, CURLOPT_DEBUGDATA, this);
        SetLong(CURLOPT_VERBOSE, 1);
        m_api.easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &CHop::OnRequestReady);
        m_api.easy_setopt(m_easy, CURLOPT_PREREQDATA, this);

        SetLong(CURLOPT_SSL_VERIFYPEER, 1);
        SetLong(CURLOPT_SSL_VERIFYHOST, 2);
#ifdef _WIN32
        SetLong(CURLOPT_SSL_OPTIONS, CURLSSLOPT_NATIVE_CA);
#endif
        if (!m_request.m_extraCertificates.isEmpty()) {
            curl_blob blob{const_cast<char*>(m_request.m_extraCertificates.constData()),
                           static_cast<size_t>(m_request.m_extraCertificates.size()), CURL_BLOB_COPY};
            m_api.easy_setopt(m_easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        ConfigureProxy();
    }

    // The route is decided here: curl neither reads the environment's proxy
    // nor bypasses the one it is given.
    void ConfigureProxy()
    {
        SetText(CURLOPT_NOPROXY, "");
        const QNetworkProxy& proxy = m_request.m_proxy;
        if (IsDirectRoute(proxy)) {
            SetText(CURLOPT_PROXY, "");
            return;
        }
        m_proxy = proxyAddress(proxy);
        SetText(CURLOPT_PROXY, m_proxy.constData());
        SetLong(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1);
        if (m_request.m_proxyCredentials) {
            m_proxyUser = m_request.m_proxyCredentials->m_strUser.toUtf8();
            m_proxyPassword = m_request.m_proxyCredentials->m_strPassword.toUtf8();
            SetText(CURLOPT_PROXYUSERNAME, m_proxyUser.constData());
            SetText(CURLOPT_PROXYPASSWORD, m_proxyPassword.constData());
            SetLong(CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
            return;
        }
        // Without a user name, only the schemes that sign in as the system's
        // user (Kerberos, and on Windows the logon's NTLM) can answer.
        const curl_version_info_data* pInfo = m_api.version_info(CURLVERSION_NOW);
        const bool bSspi = pInfo && (pInfo->features & CURL_VERSION_SSPI);
        if (pInfo && (pInfo->features & CURL_VERSION_SPNEGO)) {
            SetText(CURLOPT_PROXYUSERPWD, ":");
            SetLong(CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_NEGOTIATE | (bSspi ? CURLAUTH_NTLM : 0)));
        }
    }

    static int OnSocket(CURL*, curl_socket_t socket, int nWhat, void* pHop, void*)
    {
        static_cast<CHop*>(pHop)->Watch(socket, nWhat);
        return 0;
    }
    static int OnTimer(CURLM*, long nTimeoutMs, void* pHop)
    {
        QTimer& timer = static_cast<CHop*>(pHop)->m_curlTimer;
        if (nTimeoutMs < 0)
            timer.stop();
        else
            timer.start(static_cast<int>(std::min<long>(nTimeoutMs, INT_MAX)));
        return 0;
    }
    static size_t OnHeader(char* pData, size_t nSize, size_t nCount, void* pHop)
    {
        const size_t nBytes = nSize * nCount;
        return static_cast<CHop*>(pHop)->Header(QByteArray(pData, static_cast<qsizetype>(nBytes))) ? nBytes : 0;
    }
    static size_t OnBody(char* pData, size_t nSize, size_t nCount, void* pHop)
    {
        const size_t nBytes = nSize * nCount;
        return static_cast<CHop*>(pHop)->Body(pData, nBytes) ? nBytes : 0;
    }
    static int OnTrace(CURL*, curl_infotype eType, char* pData, size_t nBytes, void* pHop)
    {
        auto* pSelf = static_cast<CHop*>(pHop);
        // TLS messages as they came in, where the TLS library reports them
        // (OpenSSL): an alert of two bytes, warning and 0, is close_notify.
        if (eType == CURLINFO_SSL_DATA_IN) {
            pSelf->m_bTlsReported = true;
            if (nBytes == 2 && pData[0] == 1 && pData[1] == 0)
                pSelf->m_bCloseNotify = true;
        }
        if (eType == CURLINFO_HEADER_IN || eType == CURLINFO_DATA_IN) {
            pSelf->m_nWireBytes += static_cast<qint64>(nBytes);
            if (pSelf->m_nWireBytes > pSelf->m_nMaxWireBytes)
                pSelf->Cut();
        }
        return 0;
    }
    static int OnRequestReady(void* pHop, char*, char*, int, int)
    {
        static_cast<CHop*>(pHop)->RequestReady();
        return CURL_PREREQFUNC_OK;
    }

    void Watch(curl_socket_t socket, int nWhat)
    {
        if (nWhat == CURL_POLL_REMOVE) {
            const auto it = m_watches.find(socket);
            if (it != m_watches.end()) {
                Retire(it->second.m_pRead);
                Retire(it->second.m_pWrite);
                m_watches.erase(it);
            }
            return;
        }
        CWatch& watch = m_watches[socket];
        Notifier(watch.m_pRead, socket, QSocketNotifier::Read, CURL_CSELECT_IN).setEnabled(nWhat & CURL_POLL_IN);
        Notifier(watch.m_pWrite, socket, QSocketNotifier::Write, CURL_CSELECT_OUT).setEnabled(nWhat & CURL_POLL_OUT);
    }

    QSocketNotifier& Notifier(std::unique_ptr<QSocketNotifier>& pNotifier, curl_socket_t socket,
                              QSocketNotifier::Type type, int nFlag)
    {
        if (!pNotifier) {
            pNotifier = std::make_unique<QSocketNotifier>(static_cast<qintptr>(socket), type);
            QObject::connect(pNotifier.get(), &QSocketNotifier::activated,
                             [this, socket, nFlag] { Act(socket, nFlag); });
        }
        return *pNotifier;
    }

    // A notifier may be the one whose signal is being handled: it is switched
    // off now and deleted with the hop.
    void Retire(std::unique_ptr<QSocketNotifier>& pNotifier)
    {
        if (pNotifier) {
            pNotifier->setEnabled(false);
            m_retired.push_back(std::move(pNotifier));
        }
    }

    void Act(curl_socket_t socket, int nFlags)
    {
        if (m_bDone)
            return;
        if (socket != CURL_SOCKET_TIMEOUT && m_bRequestSent)
            m_idleTimer.start(m_limits.m_nIdleTimeoutMs);
        int nRunning = 0;
        m_api.multi_socket_action(m_multi, socket, nFlags, &nRunning);
        int nLeft = 0;
        while (CURLMsg* pMessage = m_api.multi_info_read(m_multi, &nLeft)) {
            if (pMessage->msg == CURLMSG_DONE) {
                m_eCode = pMessage->data.result;
                Finish();
            }
        }
    }

    void RequestReady()
    {
        m_bRequestSent = true;
        m_headTimer.start(static_cast<int>(std::min<long>(m_limits.m_nHeadTimeoutMs, remainingMs(m_overall))));
        m_idleTimer.start(m_limits.m_nIdleTimeoutMs);
    }

    bool Header(const QByteArray& line)
    {
        if (m_bCut || !m_answer.Header(line))
            return Cut();
        if (m_answer.HeadDone())
            m_headTimer.stop();
        return true;
    }

    bool Body(const char* pData, size_t nBytes)
    {
        if (m_bCut || !m_answer.Body(pData, nBytes))
            return Cut();
        return true;
    }

    // Ends the exchange as failed by one of the post's own bounds.
    bool Cut()
    {
        m_bCut = true;
        Finish();
        return false;
    }

    void Finish()
    {
        m_bDone = true;
        for (QTimer* pTimer : {&m_curlTimer, &m_headTimer, &m_idleTimer})
            pTimer->stop();
        m_loop.quit();
    }

    // A body that runs to the end of a TLS connection is whole only when the
    // server closed TLS properly (close_notify). This TLS library lets curl
    // take a bare end of the connection as the end of the body; others fail
    // the transfer themselves.
    bool Truncated() const
    {
        return m_bTlsReported && !m_bCloseNotify && m_answer.EndsWithConnection();
    }

    CHopResult Result()
    {
        CHopResult result;
        result.m_bConnected = m_bRequestSent;
        long nStatus = 0;
        long nConnectCode = 0;
        m_api.easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &nStatus);
        m_api.easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &nConnectCode);
        result.m_nStatus = static_cast<int>(nStatus);
        const bool bProxy = !IsDirectRoute(m_request.m_proxy);
        if (m_bCancelled)
            result.m_eEnd = CHopResult::Cancelled;
        else if (m_bCut || !m_bDone)
            result.m_eEnd = CHopResult::Failed;
        else if (bProxy && (nConnectCode == 407 || (m_eCode == CURLE_OK && nStatus == 407)))
            result.m_eEnd = CHopResult::ProxyRefused;
        else if (m_eCode == CURLE_OK)
            result.m_eEnd = m_answer.HeadDone() && !Truncated() ? CHopResult::Answered : CHopResult::Failed;
        else if (!m_bRequestSent && nConnectCode == 0
                 && (m_eCode == CURLE_COULDNT_CONNECT || m_eCode == CURLE_COULDNT_RESOLVE_HOST
                     || m_eCode == CURLE_COULDNT_RESOLVE_PROXY || m_eCode == CURLE_OPERATION_TIMEDOUT))
            result.m_eEnd = bProxy ? CHopResult::ProxyUnreachable : CHopResult::NotConnected;
        else
            result.m_eEnd = CHopResult::Failed;
        result.m_strProxyRealm = m_answer.ProxyRealm();
        if (result.m_eEnd == CHopResult::Answered) {
            result.m_setCookies = m_answer.SetCookies();
            result.m_locations = m_answer.Locations();
            result.m_contentType = m_answer.ContentType();
            result.m_body = m_answer.TakeBody();
        }
        return result;
    }

    const CCurlApi& m_api;
    const CHopRequest& m_request;
    const CPostLimits& m_limits;
    CURLM* m_multi;
    CURL* m_easy;
    curl_slist* m_pHeaders = nullptr;
    QByteArray m_url;
    QByteArray m_proxy;
    QByteArray m_proxyUser;
    QByteArray m_proxyPassword;
    QDeadlineTimer m_overall;

    QEventLoop m_loop;
    QTimer m_curlTimer;
    QTimer m_headTimer;
    QTimer m_idleTimer;
    std::map<curl_socket_t, CWatch> m_watches;
    std::vector<std::unique_ptr<QSocketNotifier>> m_retired;

    // The answer as it came in may hold its body's framing besides the body:
    // chunks of one byte take six.
    const qint64 m_nMaxWireBytes = m_limits.m_nMaxHeadBytes + 8 * m_limits.m_nMaxReplyBytes;
    qint64 m_nWireBytes = 0;
    bool m_bTlsReported = false;
    bool m_bCloseNotify = false;
    bool m_bDone = false;
    bool m_bCut = false;
    bool m_bCancelled = false;
    bool m_bRequestSent = false;
    CURLcode m_eCode = CURLE_OK;

    CAnswerReader m_answer{m_limits};
};

}  // namespace

bool IsDirectRoute(const QNetworkProxy& proxy)
{
    return proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy;
}

CHopResult RunHop(const CHopRequest& request, const CPostLimits& limits, int nConnectTimeoutMs,
                  const QDeadlineTimer& overall, CPostCancel* pCancel)
{
    const CCurlApi* pApi = CurlApi();
    if (!pApi)
        return CHopResult::Ended(CHopResult::NotConnected);
    if (pCancel && pCancel->IsCancelled())
        return CHopResult::Ended(CHopResult::Cancelled);
    CHop hop(*pApi, request, limits);
    return hop.Run(nConnectTimeoutMs, overall, pCancel);
}

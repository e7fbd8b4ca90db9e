#include "net/CurlHop.h"

#include "app/SupportLog.h"
#include "net/AnswerReader.h"
#include "net/CurlApi.h"
#include "net/HopThread.h"
#include "net/PostCancel.h"
#include "net/ServerCertificate.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

namespace {

// How long after the whole post's deadline curl's own limit stops a transfer.
constexpr int kCurlBackstopMs = 1000;

using CClock = std::chrono::steady_clock;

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

// Whether bytes curl sent are the head of a request ("POST /x HTTP/1.1", a
// proxy's "CONNECT host:port HTTP/1.1") rather than the rest of one.
bool isRequestHead(const QByteArray& sent)
{
    const QByteArray line = sent.left(sent.indexOf('\n')).trimmed();
    return line.endsWith(" HTTP/1.1") || line.endsWith(" HTTP/1.0");
}

// One request and the sign-in rounds a proxy asks for, on the thread that
// runs it: curl_multi_poll waits for the sockets and for curl's own timer and
// is woken by a cancel; the post's bounds are checked there and in curl's
// progress callback, which curl also calls inside its reads.
class CHop
{
public:
    CHop(const CCurlApi& api, CHopRequest request, const CPostLimits& limits, int nConnectTimeoutMs,
         const QDeadlineTimer& overall)
        : m_api(api), m_request(std::move(request)), m_limits(limits), m_nConnectTimeoutMs(nConnectTimeoutMs),
          m_overall(overall), m_multi(api.multi_init()), m_easy(api.easy_init())
    {}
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

    CHopResult Run(CHopControl& control)
    {
        if (!m_multi || !m_easy)
            return CHopResult{};
        m_pControl = &control;
        Configure();
        control.SetWaker([this] { m_api.multi_wakeup(m_multi); });
        if (m_api.multi_add_handle(m_multi, m_easy) == CURLM_OK)
            Drive();
        control.SetWaker({});
        m_api.multi_remove_handle(m_multi, m_easy);
        return Result();
    }

private:
    // Where the exchange is in a proxy's answer to CONNECT, which curl reads
    // itself, one byte at a time, and hands over only as head lines.
    enum class ETunnel {
        None,     // no CONNECT sent, or the tunnel stands
        Head,     // reading the head of the proxy's answer
        Refusal,  // reading the body of a 407, which curl drops
    };

    void SetLong(CURLoption option, long nValue) { m_api.easy_setopt(m_easy, option, nValue); }
    void SetText(CURLoption option, const char* pszValue) { m_api.easy_setopt(m_easy, option, pszValue); }
    void AddHeader(const char* pszLine) { m_pHeaders = m_api.slist_append(m_pHeaders, pszLine); }

    void Configure()
    {
        m_url = m_request.m_url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        SetText(CURLOPT_URL, m_url.constData());
        SetText(CURLOPT_PROTOCOLS_STR, "http,https");
        SetLong(CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        SetLong(CURLOPT_NOSIGNAL, 1);
        SetLong(CURLOPT_FOLLOWLOCATION, 0);
        // The exchange has a multi handle of its own, so no connection outlives
        // it; within it, a proxy's NTLM rounds need the connection they began on.
        SetLong(CURLOPT_QUICK_EXIT, 1);  // a name still being looked up does not hold the cleanup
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

        SetLong(CURLOPT_CONNECTTIMEOUT_MS, std::max(m_nConnectTimeoutMs, 1));
        // The hop's own clock ends the exchange at the whole post's deadline and
        // names that bound in the log; curl's limit, a moment later, is only a
        // backstop (given the same moment, curl's would often win the race and
        // leave the reason unnamed).
        SetLong(CURLOPT_TIMEOUT_MS, remainingMs(m_overall) + kCurlBackstopMs);
        m_api.easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.m_nMaxReplyBytes));
        m_api.easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CHop::OnHeader);
        m_api.easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
        m_api.easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CHop::OnBody);
        m_api.easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        // The debug stream is the only place curl shows the answer as it came
        // in, framing included: a chunk extension that never ends reaches no
        // other callback, nor does a proxy's answer to CONNECT.
        m_api.easy_setopt(m_easy, CURLOPT_DEBUGFUNCTION, &CHop::OnTrace);
        m_api.easy_setopt(m_easy, CURLOPT_DEBUGDATA, this);
        SetLong(CURLOPT_VERBOSE, 1);
        m_api.easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_szError);
        m_api.easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &CHop::OnRequestReady);
        m_api.easy_setopt(m_easy, CURLOPT_PREREQDATA, this);
        m_api.easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &CHop::OnProgress);
        m_api.easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
        SetLong(CURLOPT_NOPROGRESS, 0);

        SetLong(CURLOPT_SSL_VERIFYPEER, 1);
        SetLong(CURLOPT_SSL_VERIFYHOST, 2);
        SetLong(CURLOPT_CERTINFO, 1);  // for ServerNamed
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
        const unsigned long nNegotiate = m_request.m_bNegotiate ? CURLAUTH_NEGOTIATE : 0;
        if (m_request.m_proxyCredentials) {
            m_proxyUser = m_request.m_proxyCredentials->m_strUser.toUtf8();
            m_proxyPassword = m_request.m_proxyCredentials->m_strPassword.toUtf8();
            SetText(CURLOPT_PROXYUSERNAME, m_proxyUser.constData());
            SetText(CURLOPT_PROXYPASSWORD, m_proxyPassword.constData());
            m_nSchemes = (CURLAUTH_ANY & ~CURLAUTH_NEGOTIATE) | nNegotiate;
            SetLong(CURLOPT_PROXYAUTH, static_cast<long>(m_nSchemes));
            return;
        }
        // Without a user name, only the schemes that sign in as the system's
        // user (Kerberos, and on Windows SSPI's Negotiate and NTLM with the
        // logon) can answer.
        const curl_version_info_data* pInfo = m_api.version_info(CURLVERSION_NOW);
        const bool bSspi = pInfo && (pInfo->features & CURL_VERSION_SSPI);
        if (nNegotiate && pInfo && (pInfo->features & CURL_VERSION_SPNEGO)) {
            SetText(CURLOPT_PROXYUSERPWD, ":");
            m_nSchemes = CURLAUTH_NEGOTIATE | (bSspi ? CURLAUTH_NTLM : 0);
            SetLong(CURLOPT_PROXYAUTH, static_cast<long>(m_nSchemes));
        }
    }

    // Until the exchange ends: wait for curl's sockets, its timer, the next of
    // the post's own clocks or a cancel, then let curl go on.
    void Drive()
    {
        while (!m_bDone) {
            if (m_pControl->IsCancelled()) {
                m_bCancelled = true;
                return;
            }
            if (const char* pszClock = ClockRunOut(true)) {
                Cut(pszClock);
                return;
            }
            int nReady = 0;
            m_api.multi_poll(m_multi, nullptr, 0, WaitMs(), &nReady);
            // Once a request is out, curl waits to read (unless its small
            // request is still going out): a ready socket brought bytes.
            m_bReady = nReady > 0;
            m_nPassCalls = 0;
            if (m_bReady && m_bClocks)
                m_lastIn = CClock::now();
            int nRunning = 0;
            m_api.multi_perform(m_multi, &nRunning);
            int nLeft = 0;
            while (CURLMsg* pMessage = m_api.multi_info_read(m_multi, &nLeft)) {
                if (pMessage->msg == CURLMSG_DONE) {
                    m_eCode = pMessage->data.result;
                    m_bDone = true;
                }
            }
        }
    }

    // How long the wait may last before one of the post's clocks runs out;
    // curl shortens it to its own timer.
    int WaitMs() const
    {
        CClock::time_point next = CClock::now() + std::chrono::milliseconds(remainingMs(m_overall));
        if (m_bClocks) {
            next = std::min(next, m_lastIn + std::chrono::milliseconds(m_limits.m_nIdleTimeoutMs));
            if (m_bHeadClock)
                next = std::min(next, m_headBy);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - CClock::now()).count();
        return static_cast<int>(std::clamp<qint64>(wait + 1, 0, INT_MAX));
    }

    // Which of the whole post's time, the head's or (only while curl waits: a
    // read in progress is no silence) the silence bound has run out, if any.
    const char* ClockRunOut(bool bWaiting) const
    {
        const CClock::time_point now = CClock::now();
        if (m_overall.hasExpired())
            return "the whole post's time ran out";
        if (!m_bClocks)
            return nullptr;
        if (m_bHeadClock && now >= m_headBy)
            return "no complete answer head within the head bound";
        if (bWaiting && now - m_lastIn >= std::chrono::milliseconds(m_limits.m_nIdleTimeoutMs))
            return "silent for longer than the silence bound";
        return nullptr;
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
        static_cast<CHop*>(pHop)->Trace(eType, QByteArray(pData, static_cast<qsizetype>(nBytes)));
        return 0;
    }
    static int OnRequestReady(void* pHop, char*, char*, int, int)
    {
        return static_cast<CHop*>(pHop)->RequestReady() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
    }
    static int OnProgress(void* pHop, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<CHop*>(pHop)->Progress() ? 0 : 1;
    }

    void Trace(curl_infotype eType, const QByteArray& data)
    {
        switch (eType) {
        case CURLINFO_HEADER_OUT:
            if (isRequestHead(data))
                RequestSent(data.startsWith("CONNECT "));
            break;
        case CURLINFO_SSL_DATA_IN:
            // TLS messages as they came in, where the TLS library reports them
            // (OpenSSL): an alert of two bytes, warning and 0, is close_notify.
            m_bTlsReported = true;
            if (data.size() == 2 && data[0] == 1 && data[1] == 0)
                m_bCloseNotify = true;
            m_lastIn = CClock::now();
            break;
        case CURLINFO_HEADER_IN:
            if (m_eTunnel == ETunnel::Head)
                ProxyHeader(data);
            [[fallthrough]];
        case CURLINFO_DATA_IN:
            m_lastIn = CClock::now();
            Received(data.size());
            break;
        default: break;
        }
    }

    // A request head went out: the first starts the answer's clocks, and every
    // one after a refusal is a sign-in round.
    void RequestSent(bool bConnect)
    {
        if (!m_bClocks) {
            m_bClocks = true;
            m_bHeadClock = true;
            m_lastIn = CClock::now();
            m_headBy = m_lastIn + std::chrono::milliseconds(m_limits.m_nHeadTimeoutMs);
        }
        if (bConnect)
            m_eTunnel = ETunnel::Head;
        // What the pass found ready was for sending this.
        m_bReady = false;
    }

    // A head line of the proxy's answer to CONNECT, bounded as any answer's.
    void ProxyHeader(const QByteArray& line)
    {
        m_bProxySpoke = true;
        if (!m_proxyAnswer.Header(line)) {
            Cut("the proxy's answer to CONNECT broke a bound of its head or announced a body over the bound");
            return;
        }
        if (!m_proxyAnswer.HeadDone())
            return;
        if (m_proxyAnswer.Status() == 407) {
            m_eTunnel = ETunnel::Refusal;
            m_nRefusalBytes = 0;
            Refused();
        } else {
            m_eTunnel = ETunnel::None;
        }
    }

    // A proxy's 407 ended its head: curl answers it with another round, up to
    // the limit.
    void Refused()
    {
        if (++m_nRefusals > m_limits.m_nMaxAuthRoundTrips)
            Cut("the proxy refused every sign-in round");
    }

    void Received(qint64 nBytes)
    {
        m_nWireBytes += nBytes;
        if (m_nWireBytes > m_nMaxWireBytes)
            Cut("the answers as they came in passed their bound");
    }

    // curl reports progress twice per pass and, inside a proxy's answer to
    // CONNECT, after each byte it reads: a call there during a pass that began
    // with bytes to read, or beyond a pass's two, stands for one byte of that
    // answer (an upper bound), which is how a refusal's body, dropped by curl,
    // is counted.
    bool Progress()
    {
        if (m_bCut)
            return false;
        if (m_pControl->IsCancelled()) {
            m_bCancelled = true;
            return false;
        }
        if (m_eTunnel != ETunnel::None && (m_bReady || ++m_nPassCalls > 2)) {
            m_bProxySpoke = true;
            m_lastIn = CClock::now();
            if (m_eTunnel == ETunnel::Refusal && ++m_nRefusalBytes > m_limits.m_nMaxReplyBytes)
                return Cut("the body of the proxy's refusal passed the body bound");
            Received(1);
        }
        if (const char* pszClock = ClockRunOut(false))
            return Cut(pszClock);
        return !m_bCut;
    }

    // Over HTTPS the server's certificate must also name it among its
    // alternative names (net/ServerCertificate), which curl does not require
    // of a certificate that lists none; refused, nothing is sent.
    bool ServerNamed()
    {
        if (m_request.m_url.scheme() != QLatin1String("https"))
            return true;
        curl_certinfo* pInfo = nullptr;
        QString strWhy = QStringLiteral("the certificate cannot be read");
        if (m_api.easy_getinfo(m_easy, CURLINFO_CERTINFO, &pInfo) == CURLE_OK && pInfo && pInfo->num_of_certs > 0)
            for (const curl_slist* pField = pInfo->certinfo[0]; pField; pField = pField->next)
                if (std::strncmp(pField->data, "Cert:", 5) == 0)
                    strWhy = ServerNameRefusal(QSslCertificate(QByteArray(pField->data + 5)), m_request.m_url.host());
        if (!strWhy.isEmpty())
            SupportLog("login post: " + m_request.m_url.host().toStdString() + " refused: " + strWhy.toStdString());
        return strWhy.isEmpty();
    }

    bool RequestReady()
    {
        if (!ServerNamed())
            return false;
        m_bRequestSent = true;
        return !m_bCut;
    }

    bool Header(const QByteArray& line)
    {
        if (m_bCut || !m_answer.Header(line))
            return Cut("an answer's head broke a bound, or the post cannot read it as sent");
        if (m_answer.HeadDone() && m_answer.Status() == 407)
            Refused();
        else if (m_answer.HeadDone())
            m_bHeadClock = false;
        return !m_bCut;
    }

    bool Body(const char* pData, size_t nBytes)
    {
        if (m_bCut || !m_answer.Body(pData, nBytes))
            return Cut("an answer's body passed the body bound");
        return true;
    }

    // Ends the exchange as failed by one of the post's own bounds, the first
    // reason given being the one kept.
    bool Cut(const char* pszWhy)
    {
        if (!m_bCut)
            m_strWhy = pszWhy;
        m_bCut = true;
        return false;
    }

    // A body that runs to the end of a TLS connection is whole only when the
    // server closed TLS properly (close_notify). This TLS library lets curl
    // take a bare end of the connection as the end of the body; others fail
    // the transfer themselves.
    bool Truncated() const
    {
        return m_bTlsReported && !m_bCloseNotify && m_answer.EndsWithConnection();
    }

    // The refusal's details, for the prompt and for the next try.
    void DescribeRefusal(CHopResult& result) const
    {
        long nAvailable = 0;
        m_api.easy_getinfo(m_easy, CURLINFO_PROXYAUTH_AVAIL, &nAvailable);
        const auto nOffered = static_cast<unsigned long>(nAvailable);
        result.m_bNegotiateRefused = (m_nSchemes & CURLAUTH_NEGOTIATE) && (nOffered & CURLAUTH_NEGOTIATE);
        result.m_bOtherSchemesOffered = nOffered & (CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_NTLM);
        result.m_strProxyRealm = m_answer.ProxyRealm().isEmpty() ? m_proxyAnswer.ProxyRealm() : m_answer.ProxyRealm();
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
        // Sign-in rounds past the limit are a refusal of the credentials.
        const bool bTooManyRounds = m_nRefusals > m_limits.m_nMaxAuthRoundTrips;
        if (m_bCancelled)
            result.m_eEnd = CHopResult::Cancelled;
        else if (bProxy && bTooManyRounds)
            result.m_eEnd = CHopResult::ProxyRefused;
        else if (bProxy && m_bCut && !m_bProxySpoke && m_eTunnel == ETunnel::Head)
            result.m_eEnd = CHopResult::ProxyUnreachable;  // a proxy silent to CONNECT
        else if (m_bCut || !m_bDone)
            result.m_eEnd = CHopResult::Failed;
        else if (bProxy && (nConnectCode == 407 || (m_eCode == CURLE_OK && nStatus == 407)))
            result.m_eEnd = CHopResult::ProxyRefused;
        else if (m_eCode == CURLE_OK)
            result.m_eEnd = m_answer.HeadDone() && !Truncated() ? CHopResult::Answered : CHopResult::Failed;
        else if (!m_bRequestSent && nConnectCode == 0 && !m_bProxySpoke
                 && (m_eCode == CURLE_COULDNT_CONNECT || m_eCode == CURLE_COULDNT_RESOLVE_HOST
                     || m_eCode == CURLE_COULDNT_RESOLVE_PROXY || m_eCode == CURLE_OPERATION_TIMEDOUT))
            result.m_eEnd = bProxy ? CHopResult::ProxyUnreachable : CHopResult::NotConnected;
        else
            result.m_eEnd = CHopResult::Failed;
        if (result.m_eEnd == CHopResult::ProxyRefused)
            DescribeRefusal(result);
        if (m_bCut && !m_bCancelled)
            result.m_strWhy = m_strWhy;
        // A failed hop's line in the support log carries curl's own reason.
        if (result.m_eEnd != CHopResult::Answered && result.m_eEnd != CHopResult::Cancelled)
            SupportLog("login post: " + LoggableUrl(m_url.toStdString())
                       + (m_proxy.isEmpty() ? "" : " via " + m_proxy.toStdString())
                       + (m_bCut ? ": cut by the post's bounds, " : ": status " + std::to_string(nStatus) + ", ")
                       + CurlErrorText(m_api, m_eCode, m_szError));
        if (result.m_eEnd == CHopResult::Answered) {
            result.m_setCookies = m_answer.SetCookies();
            result.m_locations = m_answer.Locations();
            result.m_contentType = m_answer.ContentType();
            result.m_body = m_answer.TakeBody();
        }
        return result;
    }

    const CCurlApi& m_api;
    const CHopRequest m_request;
    const CPostLimits m_limits;
    const int m_nConnectTimeoutMs;
    const QDeadlineTimer m_overall;
    CURLM* m_multi;
    CURL* m_easy;
    CHopControl* m_pControl = nullptr;
    curl_slist* m_pHeaders = nullptr;
    QByteArray m_url;
    QByteArray m_proxy;
    QByteArray m_proxyUser;
    QByteArray m_proxyPassword;
    unsigned long m_nSchemes = 0;  // the proxy's sign-in schemes curl may use

    // The answer's clocks run from the first request's sending (a CONNECT
    // included): the head's until the final answer's head, the silence's to
    // the end.
    bool m_bClocks = false;
    bool m_bHeadClock = false;
    CClock::time_point m_headBy;
    CClock::time_point m_lastIn;
    bool m_bReady = false;  // the present pass of curl's began with bytes to read
    int m_nPassCalls = 0;   // progress calls in the present pass, while not known to read

    // The answer as it came in may hold its body's framing besides the body:
    // chunks of one byte take six.
    const qint64 m_nMaxWireBytes = m_limits.m_nMaxHeadBytes + 8 * m_limits.m_nMaxReplyBytes;
    qint64 m_nWireBytes = 0;
    ETunnel m_eTunnel = ETunnel::None;
    qint64 m_nRefusalBytes = 0;
    int m_nRefusals = 0;
    bool m_bProxySpoke = false;
    bool m_bTlsReported = false;
    bool m_bCloseNotify = false;
    bool m_bDone = false;
    bool m_bCut = false;
    std::string m_strWhy;
    bool m_bCancelled = false;
    bool m_bRequestSent = false;
    CURLcode m_eCode = CURLE_OK;
    char m_szError[CURL_ERROR_SIZE] = {};

    CAnswerReader m_answer{m_limits};
    CAnswerReader m_proxyAnswer{m_limits};  // the proxy's answers to CONNECT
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
    // The exchange owns copies of all it uses, so that it may outlive the wait.
    return RunHopOffThread(
        [pApi, request, limits, nConnectTimeoutMs, overall](CHopControl& control) {
            CHop hop(*pApi, request, limits, nConnectTimeoutMs, overall);
            return hop.Run(control);
        },
        pCancel);
}

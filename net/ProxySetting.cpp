/*
 * Turns environment variables into one proxy setting, and from it derives both the route for an
 * address and the web engine's switches. Values pass through a lookup function, are parsed into an
 * entry for each scheme, and are only read after that. A set auto_proxy shuts out all the other
 * variables. What cannot be used is kept as a refusal text: RouteFor returns it with no ways, and
 * EngineSwitches turns it into a proxy name that leads nowhere.
 */
#include "net/ProxySetting.h"

#include <QtGlobal>

namespace {

// Where the web engine is sent for a scheme whose proxy the client refuses:
// a name that never resolves, so its pages fail at once.
constexpr char kNowhere[] = "proxy.invalid:9";

// A variable that is set but empty counts as found here, so the upper-case name is then not tried.
std::optional<QByteArray> lookUp(const CProxySetting::CLookup& lookup, const char* pszName)
{
    if (std::optional<QByteArray> value = lookup(pszName))
        return value;
    return lookup(QByteArray(pszName).toUpper().constData());
}

std::optional<QByteArray> nonEmpty(const CProxySetting::CLookup& lookup, const char* pszName)
{
    std::optional<QByteArray> value = lookUp(lookup, pszName);
    if (value && value->trimmed().isEmpty())
        return std::nullopt;
    return value;
}

// An IPv6 host needs its brackets back: "::1" with port 3128 becomes "[::1]:3128".
QString hostAndPort(const QNetworkProxy& proxy)
{
    const QString strHost = proxy.hostName().contains(u':') ? u'[' + proxy.hostName() + u']' : proxy.hostName();
    return strHost + u':' + QString::number(proxy.port());
}

// Reads one proxy; on failure *pWhy says why, without the credentials.
std::optional<QNetworkProxy> readProxy(const QByteArray& value, QString* pWhy)
{
    QString strText = QString::fromLocal8Bit(value.trimmed());
    if (strText.endsWith(u'/'))
        strText.chop(1);
    // Without a scheme, "proxy.example:3128" would be parsed with "proxy.example" as the scheme.
    // With the prefix it is host and port.
    if (!strText.contains(QStringLiteral("://")))
        strText.prepend(QStringLiteral("http://"));
    const QUrl url(strText, QUrl::StrictMode);
    const QString strScheme = url.scheme().toLower();
    // Text that cannot be parsed is not shown at all, because a password in it could not be found
    // and removed.
    const QString strShown = url.isValid() ? url.toDisplayString(QUrl::RemoveUserInfo) : QStringLiteral("a value");
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
        *pWhy = QStringLiteral("%1 is not a proxy address ([scheme://]host[:port])").arg(strShown);
        return std::nullopt;
    }
    QNetworkProxy proxy;
    if (strScheme == u"http") {
        proxy = QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), static_cast<quint16>(url.port(80)));
    } else if (strScheme == u"socks5" || strScheme == u"socks5h") {
        proxy = QNetworkProxy(QNetworkProxy::Socks5Proxy, url.host(), static_cast<quint16>(url.port(1080)));
    } else if (strScheme == u"https") {
        *pWhy = QStringLiteral("%1 is a proxy reached over TLS, which the login cannot use").arg(strShown);
        return std::nullopt;
    } else {
        *pWhy = QStringLiteral("%1: the proxy scheme %2 is not supported (http or socks5)").arg(strShown, strScheme);
        return std::nullopt;
    }
    // Percent-encoding is undone, so a password written as p%40ss is used as p@ss.
    proxy.setUser(url.userName(QUrl::FullyDecoded));
    proxy.setPassword(url.password(QUrl::FullyDecoded));
    return proxy;
}

}  // namespace

// Leaves one of three states: not set, set with a proxy, or set without one, which means refused.
// The scheme's own variable wins even when it is unreadable; all_proxy steps in only when that
// variable is missing or blank.
CProxySetting::CEntry CProxySetting::ReadEntry(const CLookup& lookup, const char* pszVariable)
{
    CEntry entry;
    const char* pszFound = pszVariable;
    std::optional<QByteArray> value = nonEmpty(lookup, pszVariable);
    if (!value) {
        pszFound = "all_proxy";
        value = nonEmpty(lookup, pszFound);
    }
    if (!value)
        return entry;
    entry.m_bSet = true;
    QString strWhy;
    entry.m_proxy = readProxy(*value, &strWhy);
    // pszFound names the variable the value came from, so the reason points to all_proxy when that
    // was the source.
    if (!entry.m_proxy)
        entry.m_strRefusal = QString::fromLatin1(pszFound) + QStringLiteral(": ") + strWhy;
    return entry;
}

CProxySetting CProxySetting::FromEnvironment(const CLookup& lookup)
{
    CProxySetting setting;
    // lookUp is used and not nonEmpty, because here an empty value has a meaning of its own and
    // must not pass for an unset variable.
    if (std::optional<QByteArray> script = lookUp(lookup, "auto_proxy")) {
        const QUrl url(QString::fromLocal8Bit(script->trimmed()), QUrl::StrictMode);
        const QString strScheme = url.scheme().toLower();
        if (script->trimmed().isEmpty())
            setting.m_strRefusal = QStringLiteral("auto_proxy is empty, which asks for automatic discovery of the "
                                                  "proxy (WPAD); not supported: give the script's address");
        else if (!url.isValid() || (strScheme != u"http" && strScheme != u"https" && strScheme != u"file")
                 || (strScheme != u"file" && url.host().isEmpty()))
            setting.m_strRefusal = QStringLiteral("auto_proxy is not the address of a proxy script (http, https or "
                                                  "file)");
        else
            setting.m_strScriptUrl = url.toString(QUrl::FullyEncoded);
        return setting;
    }
    setting.m_http = ReadEntry(lookup, "http_proxy");
    setting.m_https = ReadEntry(lookup, "https_proxy");
    if (std::optional<QByteArray> bypass = lookUp(lookup, "no_proxy"))
        setting.m_bypass = CProxyBypass::Parse(QString::fromLocal8Bit(*bypass), &setting.m_unreadBypass);
    return setting;
}

CProxySetting CProxySetting::FromProcessEnvironment()
{
    return FromEnvironment([](const char* pszName) -> std::optional<QByteArray> {
        // qgetenv gives an empty value for an unset variable too, so the two cases must be told
        // apart first.
        if (!qEnvironmentVariableIsSet(pszName))
            return std::nullopt;
        return qgetenv(pszName);
    });
}

// A scripted setting has no entries, so this would answer with the straight way; callers must ask
// IsScripted() first, as ProxyRouteFor does.
CProxyRoute CProxySetting::RouteFor(const QUrl& url) const
{
    CProxyRoute route;
    if (!m_strRefusal.isEmpty()) {
        route.m_strRefusal = m_strRefusal;
        return route;
    }
    // Any scheme other than https takes the http entry.
    const CEntry& entry = url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? m_https : m_http;
    // The bypass is asked before the entry's refusal, so an address in no_proxy is reached
    // straight even when the proxy's value cannot be used.
    if (!entry.m_bSet || m_bypass.Matches(url))
        route.m_ways.append(QNetworkProxy(QNetworkProxy::NoProxy));
    else if (entry.m_proxy)
        route.m_ways.append(*entry.m_proxy);
    else
        route.m_strRefusal = entry.m_strRefusal;
    return route;
}

// Expects an entry that is set. Only host and port go into the switch, so user name and password
// stay off the command line.
QString CProxySetting::EngineProxy(const CEntry& entry)
{
    if (!entry.m_proxy)
        return QString::fromLatin1(kNowhere);
    const QString strAddress = hostAndPort(*entry.m_proxy);
    return entry.m_proxy->type() == QNetworkProxy::Socks5Proxy ? QStringLiteral("socks5://") + strAddress : strAddress;
}

QStringList CProxySetting::EngineSwitches() const
{
    if (!m_strRefusal.isEmpty())
        return {QStringLiteral("--proxy-server=") + QString::fromLatin1(kNowhere)};
    if (IsScripted())
        return {QStringLiteral("--proxy-pac-url=") + m_strScriptUrl};
    QStringList proxies;
    if (m_http.m_bSet)
        proxies.append(QStringLiteral("http=") + EngineProxy(m_http));
    if (m_https.m_bSet)
        proxies.append(QStringLiteral("https=") + EngineProxy(m_https));
    // Said outright, since without a proxy switch the engine would look for a system setting of
    // its own.
    if (proxies.isEmpty())
        return {QStringLiteral("--no-proxy-server")};
    // The engine sends loopback addresses straight unless told otherwise;
    // the setting alone decides here, as it does for the login post. The
    // engine's later rules override its earlier ones: the setting's come after.
    QStringList bypass = m_bypass.EngineRules();
    bypass.prepend(QStringLiteral("<-loopback>"));
    return {QStringLiteral("--proxy-server=") + proxies.join(u';'),
            QStringLiteral("--proxy-bypass-list=") + bypass.join(u';')};
}

QString CProxySetting::Notes() const
{
    if (m_unreadBypass.isEmpty())
        return {};
    return QStringLiteral("no_proxy entries left out (the proxy is used for them): ") + m_unreadBypass.join(u", ");
}

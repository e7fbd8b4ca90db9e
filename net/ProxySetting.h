#pragma once

#include "net/ProxyBypass.h"

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// How one request reaches its server: the ways to try in their order
// (QNetworkProxy::NoProxy is straight to the server), or, when the setting
// names a way the client cannot take, none and the reason. The reason names
// the setting but never the credentials it carries.
struct CProxyRoute
{
    QList<QNetworkProxy> m_ways;
    QString m_strRefusal;
};

// A proxy setting given as environment variables, the way programs on Linux
// take it, read once into the rules that both the login post and the web
// engine follow (the engine is configured from it, so neither goes a way of
// its own):
//   http_proxy, https_proxy  the proxy for that scheme of the server's address;
//   all_proxy                for a scheme that has none of its own;
//   no_proxy                 the addresses reached straight (CProxyBypass);
//   auto_proxy               the address of a proxy script (PAC), which then
//                            decides alone.
// Each name is looked up in lower case, then in upper case; an empty value
// counts as none, except auto_proxy, which set empty asks for automatic
// discovery (not supported: refused). A proxy is "[scheme://][user[:password]@]
// host[:port][/]" with the scheme http (the default; port 80 by default) or
// socks5 / socks5h (port 1080; names resolved by the proxy). A proxy reached
// over TLS (https://), SOCKS 4 and anything unreadable are refused for the
// schemes they serve: nothing goes around them.
class CProxySetting
{
public:
    // The value of a variable; nothing when it is not set.
    using CLookup = std::function<std::optional<QByteArray>(const char* pszName)>;

    static CProxySetting FromEnvironment(const CLookup& lookup);
    static CProxySetting FromProcessEnvironment();

    // The way for url when no proxy script decides (IsScripted()).
    CProxyRoute RouteFor(const QUrl& url) const;

    bool IsScripted() const { return !m_strScriptUrl.isEmpty(); }
    QString ScriptUrl() const { return m_strScriptUrl; }

    // The web engine's switches that make it take the same ways: its proxy
    // for each scheme, its bypass list, or the script's address. A scheme the
    // setting refuses is given a proxy that does not exist, so that the pages
    // fail rather than go around it.
    QStringList EngineSwitches() const;

    // What the setting holds that the client leaves out (unreadable no_proxy
    // entries), for the support log; empty when nothing.
    QString Notes() const;

private:
    // The proxy for one scheme: none, one, or refused with a reason.
    struct CEntry
    {
        bool m_bSet = false;
        std::optional<QNetworkProxy> m_proxy;
        QString m_strRefusal;
    };
    static CEntry ReadEntry(const CLookup& lookup, const char* pszVariable);
    static QString EngineProxy(const CEntry& entry);

    CEntry m_http;
    CEntry m_https;
    CProxyBypass m_bypass;
    QStringList m_unreadBypass;
    QString m_strScriptUrl;
    QString m_strRefusal;  // for every address
};

#pragma once

#include "net/ProxySetting.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// The one place that decides how the login post and the web engine reach an
// address under the system's proxy setting.
//
// On Windows the setting is the system's (WinHTTP and the Internet options,
// automatic configuration scripts included), read through Qt's
// QNetworkProxyFactory::systemProxyForQuery; there is no web engine there.
// Elsewhere it is the environment (CProxySetting), and the web engine is
// started with the switches WebEngineProxySwitches() gives, so that it takes
// the ways this module decides and no others. A proxy script (auto_proxy) is
// fetched and run here for the post, and by the engine itself for the pages.
CProxyRoute ProxyRouteFor(const QUrl& url);

// The web engine's command-line switches for the system's proxy setting; none
// on Windows.
QStringList WebEngineProxySwitches();

// Runs a proxy script's FindProxyForURL(url, host) and gives its answer, or
// nothing with the reason in *pWhy. By default the module
// modules/libtarvik-proxy-script beside the program (net/ProxyScriptEngine),
// loaded at the first post that needs it; tests may install another, and an
// empty runner restores the default. Without an engine a setting that names a
// script is refused.
using CProxyScriptRunner = std::function<std::optional<QString>(const QByteArray& script, const QString& strUrl,
                                                                const QString& strHost, QString* pWhy)>;
void SetProxyScriptRunner(CProxyScriptRunner runner);

// The ways a proxy script's answer names ("PROXY host:port; SOCKS5 host:port;
// DIRECT"), in its order, or the reason the post cannot take them: a way it
// cannot take (SOCKS 4, a proxy over TLS) or an answer it cannot read.
CProxyRoute RouteFromScriptAnswer(const QString& strAnswer);

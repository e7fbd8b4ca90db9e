#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Runs a proxy script (PAC): the script, then FindProxyForURL(strUrl, strHost),
// in a JavaScript engine of its own that holds only the language's built-ins
// and the script helpers (isPlainHostName, dnsDomainIs, localHostOrDomainIs,
// isResolvable, isInNet, dnsResolve, myIpAddress, dnsDomainLevels,
// shExpMatch, weekdayRange, dateRange, timeRange): no file, network or
// program objects. The script is outside input: the run is interrupted after
// kProxyScriptRunMs, and a name is looked up for at most kProxyScriptLookupMs.
// Nothing, with the reason in *pWhy, when the script fails, runs too long or
// does not answer with a string. Qt QML's JavaScript engine, built as a module
// of its own (net/ProxyScriptModule) that the post loads when it needs it.
inline constexpr int kProxyScriptRunMs = 5000;
inline constexpr int kProxyScriptLookupMs = 2000;

std::optional<QString> RunProxyScript(const QByteArray& script, const QString& strUrl, const QString& strHost,
                                      QString* pWhy);

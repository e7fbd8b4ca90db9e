#pragma once

#include <QByteArray>
#include <QUrl>

// Whether url's scheme is https, in any case.
bool IsHttpsUrl(const QUrl& url);

// The port a request to url goes to: the URL's own, else its scheme's (443 for
// https, 80 for http).
quint16 RequestPort(const QUrl& url);

// The Host header of a request to url: the host (in its ASCII form, an IPv6
// address in brackets) with ":port" only when the URL names a port other than
// its scheme's own (80 for http, 443 for https). A server that serves several
// names picks its site, and under HTTPS its certificate, by this name.
QByteArray HostHeaderValue(const QUrl& url);

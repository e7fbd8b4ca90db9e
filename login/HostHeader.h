#pragma once

#include <QByteArray>
#include <QUrl>

// The Host header of a request to url: the host (in its ASCII form, an IPv6
// address in brackets) with ":port" only when the URL names a port other than
// its scheme's own (80 for http, 443 for https). A server that serves several
// names picks its site, and under HTTPS its certificate, by this name.
QByteArray HostHeaderValue(const QUrl& url);

/*
 * Derives a request's port and Host value from its URL, with the scheme deciding the default port.
 */
#include "login/HostHeader.h"

namespace {
int schemePort(const QUrl& url)
{
    return IsHttpsUrl(url) ? 443 : 80;
}
}  // namespace

bool IsHttpsUrl(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

quint16 RequestPort(const QUrl& url)
{
    return static_cast<quint16>(url.port(schemePort(url)));
}

QByteArray HostHeaderValue(const QUrl& url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    // https with port 443 written out gets no suffix; https with port 80 gets ":80".
    if (RequestPort(url) != schemePort(url))
        host += ':' + QByteArray::number(RequestPort(url));
    return host;
}

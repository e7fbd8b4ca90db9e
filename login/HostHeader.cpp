#include "login/HostHeader.h"

QByteArray HostHeaderValue(const QUrl& url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const bool bHttps = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const int nPort = url.port();
    if (nPort != -1 && nPort != (bHttps ? 443 : 80))
        host += ':' + QByteArray::number(nPort);
    return host;
}

#include "net/ProxyCredentials.h"

#include "app/SignIn.h"

#include <QHash>
#include <QNetworkProxyFactory>

namespace {

// The user's answers by proxy host, for the life of the process only.
QHash<QString, CProxyCredentials>& answers()
{
    static QHash<QString, CProxyCredentials> byHost;
    return byHost;
}

std::optional<CProxyCredentials> answered(const QString& strHost)
{
    const auto it = answers().constFind(strHost.toLower());
    if (it == answers().constEnd())
        return std::nullopt;
    return *it;
}

}  // namespace

std::optional<CProxyCredentials> KnownProxyCredentials(const QNetworkProxy& proxy)
{
    if (std::optional<CProxyCredentials> typed = answered(proxy.hostName()))
        return typed;
    if (proxy.user().isEmpty())
        return std::nullopt;
    return CProxyCredentials{proxy.user(), proxy.password()};
}

std::optional<CProxyCredentials> KnownProxyCredentials(const QUrl& url, const QString& strProxyHost)
{
    if (std::optional<CProxyCredentials> typed = answered(strProxyHost))
        return typed;
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        if (proxy.hostName().compare(strProxyHost, Qt::CaseInsensitive) == 0 && !proxy.user().isEmpty())
            return CProxyCredentials{proxy.user(), proxy.password()};
    }
    return std::nullopt;
}

std::optional<CProxyCredentials> AskProxyCredentials(QWidget* pParent, const QUrl& url, const QString& strProxyHost,
                                                     const QString& strRealm)
{
    CProxyCredentials credentials;
    if (!AskSignIn(pParent, CSignInRequest{url, strRealm, strProxyHost}, &credentials.m_strUser,
                   &credentials.m_strPassword))
        return std::nullopt;
    answers().insert(strProxyHost.toLower(), credentials);
    return credentials;
}

void ForgetProxyCredentials()
{
    answers().clear();
}

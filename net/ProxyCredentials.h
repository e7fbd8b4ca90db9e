#pragma once

#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

// User name and password for a proxy that asks for them.
struct CProxyCredentials
{
    QString m_strUser;
    QString m_strPassword;
};

// The credentials to answer a proxy with, without asking anyone: what the
// user typed for that proxy earlier in this process, else what the system's
// proxy setting carries with it (for example "http://user:password@proxy:3128").
std::optional<CProxyCredentials> KnownProxyCredentials(const QNetworkProxy& proxy);

// The same for a proxy known by its host name only, as the web engine names
// it: the system's proxies for url are searched for that host.
std::optional<CProxyCredentials> KnownProxyCredentials(const QUrl& url, const QString& strProxyHost);

// Asks the user through the sign-in prompt (app/SignIn) for the proxy at
// strProxyHost, which asked while url was being fetched. The answer is kept
// in memory for the rest of the process, so that the login post and the
// browser both answer that proxy with it; nothing when the user cancels.
std::optional<CProxyCredentials> AskProxyCredentials(QWidget* pParent, const QUrl& url, const QString& strProxyHost,
                                                     const QString& strRealm);

// Forgets every answer the user gave (tests).
void ForgetProxyCredentials();

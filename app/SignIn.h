#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// What a sign-in prompt tells the user.
struct CSignInRequest
{
    QUrl m_url;              // the address that asked
    QString m_strRealm;      // the server's own words, may be empty
    QString m_strProxyHost;  // set when a proxy asks, not the server
};

// The one prompt for user name and password, asked by the browser's pages
// (servers and proxies) and by the login post (proxies): false when the user
// cancels, otherwise *pUser and *pPassword hold what was typed. It starts as
// the client's sign-in dialog; tests answer it without a window.
using SignInPrompt =
    std::function<bool(QWidget* pParent, const CSignInRequest& request, QString* pUser, QString* pPassword)>;
SignInPrompt& SignInPromptHook();

bool AskSignIn(QWidget* pParent, const CSignInRequest& request, QString* pUser, QString* pPassword);

#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

// Page features that ask the user first.
enum class EPageFeature {
    Location,
    FullScreen,
};

// Decides which origins may use a page feature. Only origins on the configured
// server's host (any scheme or port: the module pages and the tracking
// application) are asked about, once per origin and feature; the answer holds
// for the life of the process. Every other origin is refused without a question.
class CPermissionGate
{
public:
    // strServer is the server entry as the settings give it, a host with an
    // optional port and scheme ("10.0.0.5:8080", "https://ops.example:8443");
    // empty: no server, nothing is trusted.
    void SetTrustedServer(const std::string& strServer);
    bool IsTrusted(const QUrl& origin) const;
    // False when a request from origin for feature would be refused without a
    // question: an origin that is not trusted, or one the user has refused.
    bool MayAllow(const QUrl& origin, EPageFeature feature) const;

    // True when origin may use feature; ask is called when the user has not
    // answered for this origin and feature yet.
    bool Allow(const QUrl& origin, EPageFeature feature, const std::function<bool()>& ask);

private:
    static QString Key(const QUrl& origin, EPageFeature feature);

    QString m_strTrustedHost;
    QHash<QString, bool> m_answers;  // by feature and origin
};

// The gate every page of the process uses.
CPermissionGate& ProcessPermissionGate();

// Tells the browser which server the user logged in to.
void SetTrustedServer(const std::string& strServer);

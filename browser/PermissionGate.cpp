#include "browser/PermissionGate.h"

#include "app/ServerEntry.h"

void CPermissionGate::SetTrustedServer(const std::string& strServer)
{
    if (strServer.empty()) {
        m_strTrustedHost.clear();
        return;
    }
    // Parsing the server's base address as a URL copes with schemes, ports and
    // bracketed IPv6 addresses alike.
    m_strTrustedHost = QUrl(QString::fromStdString(ServerBaseUrl(strServer))).host();
}

bool CPermissionGate::IsTrusted(const QUrl& origin) const
{
    return !m_strTrustedHost.isEmpty() && origin.host().compare(m_strTrustedHost, Qt::CaseInsensitive) == 0;
}

QString CPermissionGate::Key(const QUrl& origin, EPageFeature feature)
{
    return QString::number(static_cast<int>(feature)) + u' '
           + origin.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

bool CPermissionGate::MayAllow(const QUrl& origin, EPageFeature feature) const
{
    return IsTrusted(origin) && m_answers.value(Key(origin, feature), true);
}

bool CPermissionGate::Allow(const QUrl& origin, EPageFeature feature, const std::function<bool()>& ask)
{
    if (!IsTrusted(origin))
        return false;
    const QString strKey = Key(origin, feature);
    auto it = m_answers.constFind(strKey);
    if (it != m_answers.constEnd())
        return *it;
    // The question may run a nested event loop: a second request from the same
    // origin meanwhile is refused rather than asked again.
    m_answers.insert(strKey, false);
    const bool bAllowed = ask && ask();
    m_answers.insert(strKey, bAllowed);
    return bAllowed;
}

CPermissionGate& ProcessPermissionGate()
{
    static CPermissionGate gate;
    return gate;
}

void SetTrustedServer(const std::string& strServer)
{
    ProcessPermissionGate().SetTrustedServer(strServer);
}

#include "net/CookieStore.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {
// The domain a cookie counts against for the caps, and under which it is kept.
QString domainOf(const QNetworkCookie& cookie)
{
    const QString domain = cookie.domain();
    return domain.startsWith(u'.') ? domain.mid(1) : domain;
}

bool hasExpired(const QNetworkCookie& cookie, const QDateTime& now)
{
    return !cookie.isSessionCookie() && cookie.expirationDate() < now;
}

// QNetworkCookieJar's domain rule: a host-only cookie goes to its host alone,
// a domain cookie to that domain and every host under it.
bool domainMatches(const QString& host, const QString& cookieDomain)
{
    if (!cookieDomain.startsWith(u'.'))
        return host == cookieDomain;
    return host.endsWith(cookieDomain) || host == QStringView(cookieDomain).mid(1);
}

// QNetworkCookieJar's path rule: the cookie's path is the request's, or a
// prefix of it that ends at a '/' of either; an empty request path counts as
// "/".
bool pathMatches(const QString& path, const QString& cookiePath)
{
    if (!path.startsWith(cookiePath) && !(path.isEmpty() && cookiePath == u"/"))
        return false;
    return path.size() == cookiePath.size() || cookiePath.endsWith(u'/') || path.at(cookiePath.size()) == u'/';
}
}  // namespace

CCookieStore::CCookieId::CCookieId(const QNetworkCookie& cookie)
    : m_strName(cookie.name()), m_strDomain(cookie.domain()), m_strPath(cookie.path())
{}

CCookieStore::CCookieStore(QObject* pParent) : QNetworkCookieJar(pParent) {}

bool CCookieStore::insertCookie(const QNetworkCookie& cookie)
{
    return Insert(cookie, true);
}

bool CCookieStore::deleteCookie(const QNetworkCookie& cookie)
{
    return Delete(cookie, true);
}

bool CCookieStore::updateCookie(const QNetworkCookie& cookie)
{
    const auto itDomain = m_mapDomains.constFind(domainOf(cookie));
    if (itDomain == m_mapDomains.cend() || !itDomain->m_mapSerials.contains(CCookieId(cookie)))
        return false;
    return Insert(cookie, true);
}

bool CCookieStore::InsertQuietly(const QNetworkCookie& cookie)
{
    if (IsLateReportOfDropped(cookie))
        return false;
    return Insert(cookie, false);
}

bool CCookieStore::DeleteQuietly(const QNetworkCookie& cookie)
{
    // The engine reports the removal of a dropped cookie: later reports of it
    // are the engine's own again.
    m_mapDropped.remove(CCookieId(cookie));
    return Delete(cookie, false);
}

QList<QNetworkCookie> CCookieStore::cookiesForUrl(const QUrl& url) const
{
    const QString host = url.host();
    const QString path = url.path();
    const bool bEncrypted = url.scheme() == u"https";
    const QDateTime now = QDateTime::currentDateTimeUtc();

    // Only the host's own domain and its parent domains can hold cookies for it.
    std::vector<std::pair<quint64, const QNetworkCookie*>> found;
    const auto collect = [&](const QString& domain) {
        const auto itDomain = m_mapDomains.constFind(domain);
        if (itDomain == m_mapDomains.cend())
            return;
        for (const auto& [nSerial, cookie] : itDomain->m_mapByAge) {
            if (!domainMatches(host, cookie.domain()) || !pathMatches(path, cookie.path()) || hasExpired(cookie, now)
                || (cookie.isSecure() && !bEncrypted))
                continue;
            // A domain cookie of a public suffix goes to that host only, as in
            // QNetworkCookieJar, whose validateCookie refuses such domains.
            if (domain != host && !QNetworkCookieJar::validateCookie(cookie, url))
                continue;
            found.emplace_back(nSerial, &cookie);
        }
    };
    collect(host);
    for (qsizetype nDot = host.indexOf(u'.'); nDot >= 0; nDot = host.indexOf(u'.', nDot + 1))
        collect(host.mid(nDot + 1));

    // Longest path first; among equal lengths the oldest first, the order
    // QNetworkCookieJar keeps them in.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const qsizetype nLengthA = a.second->path().size();
        const qsizetype nLengthB = b.second->path().size();
        return nLengthA != nLengthB ? nLengthA > nLengthB : a.first < b.first;
    });
    QList<QNetworkCookie> cookies;
    cookies.reserve(qsizetype(found.size()));
    for (const auto& [nSerial, pCookie] : found)
        cookies.append(*pCookie);
    return cookies;
}

QList<QNetworkCookie> CCookieStore::Cookies() const
{
    QList<QNetworkCookie> cookies;
    cookies.reserve(qsizetype(m_mapAges.size()));
    for (const auto& [nSerial, domain] : m_mapAges)
        cookies.append(m_mapDomains.constFind(domain)->m_mapByAge.at(nSerial));
    return cookies;
}

bool CCookieStore::Insert(const QNetworkCookie& cookie, bool bAnnounce)
{
    // A cookie that is already expired is the server's way of deleting its
    // namesake; it is not kept itself.
    const bool bExpired = hasExpired(cookie, QDateTime::currentDateTimeUtc());
    Delete(cookie, bAnnounce);
    if (bExpired)
        return false;

    const QString domain = domainOf(cookie);
    const auto itDomain = m_mapDomains.constFind(domain);
    if (itDomain != m_mapDomains.cend() && qsizetype(itDomain->m_mapByAge.size()) >= kDomainCap)
        Drop(domain, itDomain->m_mapByAge.begin()->first);
    else if (qsizetype(m_mapAges.size()) >= kStoreCap) {
        const auto [nOldest, oldestDomain] = *m_mapAges.begin();
        Drop(oldestDomain, nOldest);
    }

    const quint64 nSerial = m_nNextSerial++;
    CDomainCookies& cookies = m_mapDomains[domain];
    cookies.m_mapByAge.emplace(nSerial, cookie);
    cookies.m_mapSerials.insert(CCookieId(cookie), nSerial);
    m_mapAges.emplace(nSerial, domain);
    if (bAnnounce)
        emit cookieAdded(cookie);
    return true;
}

bool CCookieStore::Delete(const QNetworkCookie& cookie, bool bAnnounce)
{
    const QString domain = domainOf(cookie);
    const auto itDomain = m_mapDomains.constFind(domain);
    if (itDomain == m_mapDomains.cend())
        return false;
    const auto itSerial = itDomain->m_mapSerials.constFind(CCookieId(cookie));
    if (itSerial == itDomain->m_mapSerials.cend())
        return false;
    const QNetworkCookie removed = Take(domain, *itSerial);
    if (bAnnounce)
        emit cookieRemoved(removed);
    return true;
}

QNetworkCookie CCookieStore::Take(const QString& strDomain, quint64 nSerial)
{
    const auto itDomain = m_mapDomains.find(strDomain);
    const auto itCookie = itDomain->m_mapByAge.find(nSerial);
    const QNetworkCookie taken = itCookie->second;
    itDomain->m_mapByAge.erase(itCookie);
    itDomain->m_mapSerials.remove(CCookieId(taken));
    if (itDomain->m_mapByAge.empty())
        m_mapDomains.erase(itDomain);
    m_mapAges.erase(nSerial);
    return taken;
}

void CCookieStore::Drop(const QString& strDomain, quint64 nSerial)
{
    const QNetworkCookie dropped = Take(strDomain, nSerial);
    const CCookieId id(dropped);
    const quint64 nDropSerial = m_nNextSerial++;
    m_mapDropped.insert(id, {dropped.value(), nDropSerial});
    m_queDropped.emplace_back(nDropSerial, id);
    if (qsizetype(m_queDropped.size()) > kStoreCap) {
        const auto& [nOldSerial, oldId] = m_queDropped.front();
        const auto itOld = m_mapDropped.constFind(oldId);
        if (itOld != m_mapDropped.cend() && itOld->second == nOldSerial)
            m_mapDropped.erase(itOld);
        m_queDropped.pop_front();
    }
    emit cookieRemoved(dropped);
}

bool CCookieStore::IsLateReportOfDropped(const QNetworkCookie& cookie) const
{
    // The engine reports the additions the store announced some time after
    // they were made, and a cookie the store has since dropped comes back in
    // such a report. A new value for it is a new setting, which is kept.
    const auto itDropped = m_mapDropped.constFind(CCookieId(cookie));
    return itDropped != m_mapDropped.cend() && itDropped->first == cookie.value();
}

CCookieStore& ProcessCookieStore()
{
    static CCookieStore store;
    return store;
}

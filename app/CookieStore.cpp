/*
 * Keeps cookies in Qt's jar, with announced and quiet changes sharing one insert and one delete
 * routine that differ only in whether signals are emitted.
 */
#include "app/CookieStore.h"

#include <QDateTime>

CCookieStore::CCookieStore(QObject* pParent) : QNetworkCookieJar(pParent) {}

bool CCookieStore::insertCookie(const QNetworkCookie& cookie)
{
    return Insert(cookie, true);
}

bool CCookieStore::deleteCookie(const QNetworkCookie& cookie)
{
    return Delete(cookie, true);
}

bool CCookieStore::InsertQuietly(const QNetworkCookie& cookie)
{
    return Insert(cookie, false);
}

bool CCookieStore::DeleteQuietly(const QNetworkCookie& cookie)
{
    return Delete(cookie, false);
}

QList<QNetworkCookie> CCookieStore::Cookies() const
{
    return allCookies();
}

bool CCookieStore::Insert(const QNetworkCookie& cookie, bool bAnnounce)
{
    // A cookie that is already expired is the server's way of deleting its
    // namesake; it is not kept itself.
    const bool bExpired = !cookie.isSessionCookie() && cookie.expirationDate() < QDateTime::currentDateTimeUtc();
    // Runs before the expiry check, so false below can still mean a namesake was removed.
    Delete(cookie, bAnnounce);
    if (bExpired)
        return false;
    // Read after the removal; an earlier copy would bring the old cookie back.
    QList<QNetworkCookie> cookies = allCookies();
    cookies.append(cookie);
    setAllCookies(cookies);
    if (bAnnounce)
        emit cookieAdded(cookie);
    return true;
}

bool CCookieStore::Delete(const QNetworkCookie& cookie, bool bAnnounce)
{
    QList<QNetworkCookie> cookies = allCookies();
    for (qsizetype i = 0; i < cookies.size(); ++i) {
        if (cookies[i].hasSameIdentifier(cookie)) {
            // The signal carries the stored cookie, whose value may differ from the argument's:
            // only name, domain and path were matched.
            const QNetworkCookie removed = cookies.takeAt(i);
            setAllCookies(cookies);
            if (bAnnounce)
                emit cookieRemoved(removed);
            return true;
        }
    }
    return false;
}

CCookieStore& ProcessCookieStore()
{
    // Built on first call and, having no parent, destroyed after main returns.
    static CCookieStore store;
    return store;
}

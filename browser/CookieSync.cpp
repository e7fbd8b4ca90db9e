#include "browser/CookieSync.h"

#include "net/CookieStore.h"

#include <QWebEngineCookieStore>

namespace {
// The origin a cookie belongs to, for the engine's store.
QUrl cookieOrigin(const QNetworkCookie& cookie)
{
    QString host = cookie.domain();
    if (host.startsWith(u'.'))
        host.remove(0, 1);
    QUrl origin;
    origin.setScheme(cookie.isSecure() ? QStringLiteral("https") : QStringLiteral("http"));
    origin.setHost(host);
    return origin;
}

// A host-only cookie given to the engine with its domain set would become a
// domain cookie: it goes without a domain, under its host's origin.
QNetworkCookie forEngine(const QNetworkCookie& cookie)
{
    QNetworkCookie copy = cookie;
    if (!cookie.domain().startsWith(u'.'))
        copy.setDomain(QString());
    return copy;
}
}  // namespace

void LinkCookieStores(CCookieStore& store, QWebEngineCookieStore* pEngineStore)
{
    if (!pEngineStore)
        return;
    for (const QNetworkCookie& cookie : store.Cookies())
        pEngineStore->setCookie(forEngine(cookie), cookieOrigin(cookie));

    QObject::connect(&store, &CCookieStore::cookieAdded, pEngineStore, [pEngineStore](const QNetworkCookie& c) {
        pEngineStore->setCookie(forEngine(c), cookieOrigin(c));
    });
    QObject::connect(&store, &CCookieStore::cookieRemoved, pEngineStore, [pEngineStore](const QNetworkCookie& c) {
        pEngineStore->deleteCookie(forEngine(c), cookieOrigin(c));
    });
    // Changes from the engine go back quietly, so they are not echoed to it.
    QObject::connect(pEngineStore, &QWebEngineCookieStore::cookieAdded, &store,
                     [&store](const QNetworkCookie& c) { store.InsertQuietly(c); });
    QObject::connect(pEngineStore, &QWebEngineCookieStore::cookieRemoved, &store,
                     [&store](const QNetworkCookie& c) { store.DeleteQuietly(c); });
    pEngineStore->loadAllCookies();
}

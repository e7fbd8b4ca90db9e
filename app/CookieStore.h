#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

// The process's one cookie store. The login post reads and fills it through
// its own requests; the browser keeps the web engine's cookie store in step
// with it through the signals and the quiet functions below.
//
// Cookies are kept the way QNetworkCookieJar keeps them: a cookie whose domain
// starts with a dot is a domain cookie, one whose domain has no leading dot is
// host-only (it was set without a Domain attribute by that host).
class CCookieStore : public QNetworkCookieJar
{
    Q_OBJECT

public:
    explicit CCookieStore(QObject* pParent = nullptr);

    // Changes made through these (by the HTTP client or by anyone else) are
    // announced with cookieAdded and cookieRemoved. Replacing a cookie is
    // announced as its removal followed by the addition of the new one; a cookie
    // that arrives already expired only removes its namesake.
    bool insertCookie(const QNetworkCookie& cookie) override;
    bool deleteCookie(const QNetworkCookie& cookie) override;

    // Changes that came from the web engine: applied without a signal, so that
    // they are not sent back to where they came from.
    bool InsertQuietly(const QNetworkCookie& cookie);
    bool DeleteQuietly(const QNetworkCookie& cookie);

    // Every cookie held, expired ones included until they are next replaced.
    QList<QNetworkCookie> Cookies() const;

signals:
    void cookieAdded(const QNetworkCookie& cookie);
    void cookieRemoved(const QNetworkCookie& cookie);

private:
    bool Insert(const QNetworkCookie& cookie, bool bAnnounce);
    bool Delete(const QNetworkCookie& cookie, bool bAnnounce);
};

// The store shared by every post and the browser for the life of the process.
CCookieStore& ProcessCookieStore();

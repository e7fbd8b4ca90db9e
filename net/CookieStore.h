#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>

#include <deque>
#include <map>
#include <utility>

// The process's one cookie store. The login post reads and fills it through
// its own requests; the browser keeps the web engine's cookie store in step
// with it through the signals and the quiet functions below.
//
// Cookies are kept the way QNetworkCookieJar keeps them: a cookie whose domain
// starts with a dot is a domain cookie, one whose domain has no leading dot is
// host-only (it was set without a Domain attribute by that host).
// cookiesForUrl chooses and orders them by QNetworkCookieJar's rules.
//
// The store is capped as browsers cap theirs: at most kDomainCap cookies for
// one domain (a cookie's domain without its leading dot, so a host's host-only
// cookies and its domain cookies count together) and kStoreCap in all. A
// cookie that would pass a cap makes room by dropping the oldest cookie of its
// domain, or else of the whole store; the oldest is the one set longest ago,
// and a replaced cookie counts as set when it was replaced.
//
// Cookies are held by domain, each domain's in the order they were set, with
// one index of the whole store by age: inserting and deleting a cookie and
// choosing the cookies for a URL look only at the URL's host and its parent
// domains, never through the whole store.
class CCookieStore : public QNetworkCookieJar
{
    Q_OBJECT

public:
    static constexpr qsizetype kDomainCap = 180;
    static constexpr qsizetype kStoreCap = 3000;

    explicit CCookieStore(QObject* pParent = nullptr);

    // Changes made through these (by the HTTP client or by anyone else) are
    // announced with cookieAdded and cookieRemoved. Replacing a cookie is
    // announced as its removal followed by the addition of the new one; a cookie
    // that arrives already expired only removes its namesake.
    bool insertCookie(const QNetworkCookie& cookie) override;
    bool deleteCookie(const QNetworkCookie& cookie) override;
    bool updateCookie(const QNetworkCookie& cookie) override;

    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override;

    // Changes that came from the web engine: applied without a signal, so that
    // they are not sent back to where they came from. A cookie dropped for a
    // cap is announced all the same, so that the engine drops it too; until
    // the engine reports that removal, its late reports of that cookie's
    // addition are ignored, as they would bring the dropped cookie back.
    bool InsertQuietly(const QNetworkCookie& cookie);
    bool DeleteQuietly(const QNetworkCookie& cookie);

    // Every cookie held, oldest first, expired ones included until they are
    // next replaced.
    QList<QNetworkCookie> Cookies() const;

signals:
    void cookieAdded(const QNetworkCookie& cookie);
    void cookieRemoved(const QNetworkCookie& cookie);

private:
    // What tells cookies apart (QNetworkCookie::hasSameIdentifier).
    struct CCookieId
    {
        QByteArray m_strName;
        QString m_strDomain;
        QString m_strPath;

        explicit CCookieId(const QNetworkCookie& cookie);
        bool operator==(const CCookieId& other) const = default;
        friend size_t qHash(const CCookieId& id, size_t nSeed) noexcept
        {
            return qHashMulti(nSeed, id.m_strName, id.m_strDomain, id.m_strPath);
        }
    };

    // One domain's cookies. Serials count every setting of a cookie in the
    // store, so they order cookies by age.
    struct CDomainCookies
    {
        std::map<quint64, QNetworkCookie> m_mapByAge;
        QHash<CCookieId, quint64> m_mapSerials;
    };

    bool Insert(const QNetworkCookie& cookie, bool bAnnounce);
    bool Delete(const QNetworkCookie& cookie, bool bAnnounce);
    QNetworkCookie Take(const QString& strDomain, quint64 nSerial);
    void Drop(const QString& strDomain, quint64 nSerial);
    bool IsLateReportOfDropped(const QNetworkCookie& cookie) const;

    QHash<QString, CDomainCookies> m_mapDomains;
    std::map<quint64, QString> m_mapAges;  // serial to domain, oldest first
    quint64 m_nNextSerial = 0;

    // Cookies dropped for a cap, with the value they had, until the engine
    // reports their removal; the oldest are forgotten past kStoreCap.
    QHash<CCookieId, std::pair<QByteArray, quint64>> m_mapDropped;
    std::deque<std::pair<quint64, CCookieId>> m_queDropped;
};

// The store shared by every post and the browser for the life of the process.
CCookieStore& ProcessCookieStore();

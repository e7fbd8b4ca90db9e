#include "net/CookieStore.h"

#include <QDateTime>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

// Domain and path are filled in here because insertCookie, unlike setCookiesFromUrl, has no URL to
// take them from. An IP address also keeps its form in setCookiesFromUrl, where Qt would put a dot
// before a host name given as the domain.
QNetworkCookie cookie(const char* pszName, const char* pszValue)
{
    QNetworkCookie made(pszName, pszValue);
    made.setDomain("127.0.0.1");
    made.setPath("/");
    return made;
}

// A cookie dated in the past is how a server asks for a deletion. Only name, domain and path
// matter for finding the one to delete, so the value stays empty.
QNetworkCookie expired(const char* pszName)
{
    QNetworkCookie made = cookie(pszName, "");
    made.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
    return made;
}

// Reads the first argument of the signal recorded at nIndex. The index is not checked, so the
// tests assert the spy's size first.
QByteArray valueOf(const QSignalSpy& spy, int nIndex)
{
    return spy[nIndex][0].value<QNetworkCookie>().value();
}

// "domain/name", how the tables below name a cookie.
std::string label(const QNetworkCookie& c)
{
    // The domain keeps its leading dot, so ".a.example.com/c0" and "a.example.com/c0" are
    // different labels. The path is left out, so labels tell cookies apart only where they all
    // share one path.
    return (c.domain() + u'/' + QString::fromLatin1(c.name())).toStdString();
}

std::vector<std::string> labels(const QList<QNetworkCookie>& cookies)
{
    std::vector<std::string> made;
    for (const QNetworkCookie& c : cookies)
        made.push_back(label(c));
    return made;
}

class CookieStoreTest : public ::testing::Test
{
protected:
    // Declared before the spies, which connect to it as they are constructed and are destroyed
    // before it.
    CCookieStore m_store;
    QSignalSpy m_added{&m_store, &CCookieStore::cookieAdded};
    QSignalSpy m_removed{&m_store, &CCookieStore::cookieRemoved};
};

TEST_F(CookieStoreTest, ServerCookiesAreAnnounced)
{
    const QUrl url("http://127.0.0.1:8480/tms/login.do");
    m_store.setCookiesFromUrl({cookie("TMSSESSION", "one")}, url);
    m_store.setCookiesFromUrl({cookie("TMSSESSION", "two")}, url);

    ASSERT_EQ(m_added.size(), 2);
    EXPECT_EQ(valueOf(m_added, 1), "two");
    // Replacing a cookie announces the old one as removed, with its old value, besides announcing
    // the new one as added. The first insertion removes nothing, hence two additions and one
    // removal.
    ASSERT_EQ(m_removed.size(), 1);
    EXPECT_EQ(valueOf(m_removed, 0), "one");
    ASSERT_EQ(m_store.cookiesForUrl(url).size(), 1);
    EXPECT_EQ(m_store.cookiesForUrl(url).front().value(), "two");
}

TEST_F(CookieStoreTest, ExpiredCookieOnlyRemovesItsNamesake)
{
    m_store.insertCookie(cookie("TMSSESSION", "one"));
    // The result is false because nothing was stored, although the held namesake was removed and
    // announced.
    EXPECT_FALSE(m_store.insertCookie(expired("TMSSESSION")));

    EXPECT_EQ(m_added.size(), 1);
    EXPECT_EQ(m_removed.size(), 1);
    EXPECT_TRUE(m_store.Cookies().isEmpty());
    // Deleting what is no longer held returns false and emits nothing, so the count of removals
    // stays at one.
    EXPECT_FALSE(m_store.deleteCookie(cookie("TMSSESSION", "one")));
    EXPECT_EQ(m_removed.size(), 1);
}

TEST_F(CookieStoreTest, QuietChangesAreNotEchoed)
{
    EXPECT_TRUE(m_store.InsertQuietly(cookie("A", "1")));
    // This replaces A, which would normally emit both signals; the quiet form still changes the
    // store, as the value "2" below shows.
    EXPECT_TRUE(m_store.InsertQuietly(cookie("A", "2")));
    EXPECT_TRUE(m_store.InsertQuietly(cookie("B", "1")));
    EXPECT_TRUE(m_store.DeleteQuietly(cookie("B", "1")));

    EXPECT_EQ(m_added.size(), 0);
    EXPECT_EQ(m_removed.size(), 0);
    ASSERT_EQ(m_store.Cookies().size(), 1);
    EXPECT_EQ(m_store.Cookies().front().value(), "2");
}

TEST_F(CookieStoreTest, SameNameOnAnotherPathIsAnotherCookie)
{
    QNetworkCookie other = cookie("A", "2");
    // A cookie's identity is its name, domain and path together, so a different path alone
    // prevents a replacement.
    other.setPath("/tms");
    m_store.insertCookie(cookie("A", "1"));
    m_store.insertCookie(other);
    EXPECT_EQ(m_store.Cookies().size(), 2);
    EXPECT_EQ(m_removed.size(), 0);
}

TEST_F(CookieStoreTest, UpdateChangesOnlyACookieItHolds)
{
    // An update of a cookie that is not held must not turn into an insertion.
    EXPECT_FALSE(m_store.updateCookie(cookie("A", "1")));
    EXPECT_TRUE(m_store.Cookies().isEmpty());

    m_store.insertCookie(cookie("A", "1"));
    EXPECT_TRUE(m_store.updateCookie(cookie("A", "2")));
    ASSERT_EQ(m_removed.size(), 1);
    EXPECT_EQ(valueOf(m_removed, 0), "1");
    // One addition comes from the insertion and one from the update, so the updated cookie is at
    // index 1.
    ASSERT_EQ(m_added.size(), 2);
    EXPECT_EQ(valueOf(m_added, 1), "2");
    EXPECT_EQ(m_store.Cookies().size(), 1);
}

// The cookies sent to each URL, against a table and against QNetworkCookieJar
// itself holding the same cookies set in the same order.
TEST(CookieStoreMatching, FollowsTheNetworkCookieJar)
{
    // A domain with a leading dot also covers the hosts below it; one without a dot matches that
    // host alone.
    const auto made = [](const char* pszName, const char* pszDomain, const char* pszPath) {
        QNetworkCookie c(pszName, "1");
        c.setDomain(QString::fromLatin1(pszDomain));
        c.setPath(QString::fromLatin1(pszPath));
        return c;
    };
    QNetworkCookie secure = made("secure", "app.example.com", "/");
    secure.setSecure(true);
    QNetworkCookie expiring = made("expiring", "app.example.com", "/");
    // The date must still lie ahead when the cookie is inserted, or it would count as a deletion,
    // and must have passed before the URLs are matched.
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addMSecs(100);
    expiring.setExpirationDate(expiry);
    QNetworkCookie replacement = made("host", "app.example.com", "/");
    replacement.setValue("2");
    // In the order they are set; "host" is set again last, so it is the newest.
    const QList<QNetworkCookie> cookies = {
        made("tms", "app.example.com", "/tms"),
        made("host", "app.example.com", "/"),
        made("domain", ".example.com", "/"),
        made("appDir", ".app.example.com", "/tms/"),
        secure,
        expiring,
        made("suffix", ".com", "/"),
        made("other", "other.example.com", "/"),
        replacement,
    };
    CCookieStore store;
    QNetworkCookieJar jar;
    for (const QNetworkCookie& c : cookies) {
        store.insertCookie(c);
        jar.insertCookie(c);
    }
    // Nine cookies are set but eight held, since the replacement takes the place of the first
    // "host". The expiring one still counts here.
    ASSERT_EQ(store.Cookies().size(), cookies.size() - 1);
    // Ends only when the clock is strictly past the expiry, so no case below can still be sent
    // that cookie.
    while (QDateTime::currentDateTimeUtc() <= expiry)
        QThread::msleep(10);

    struct Case
    {
        const char* url;
        std::vector<std::string> expected;  // names, in the order sent
    };
    const Case cases[] = {
        {"http://app.example.com/", {"domain", "host"}},
        {"http://app.example.com", {"domain", "host"}},
        {"http://APP.Example.COM/", {"domain", "host"}},
        {"http://app.example.com/tms", {"tms", "domain", "host"}},
        {"http://app.example.com/tmsx", {"domain", "host"}},
        {"https://app.example.com/tms/login.do", {"appDir", "tms", "domain", "secure", "host"}},
        {"http://sub.app.example.com/tms/", {"appDir", "domain"}},
        {"http://www.example.com/", {"domain"}},
        {"http://example.com/", {"domain"}},
        {"http://other.example.com/", {"domain", "other"}},
        {"http://badexample.com/", {}},
        {"http://com/", {"suffix"}},
        {"http://example.org/", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromLatin1(c.url));
        const QList<QNetworkCookie> sent = store.cookiesForUrl(url);
        std::vector<std::string> names;
        for (const QNetworkCookie& s : sent)
            names.push_back(s.name().toStdString());
        EXPECT_EQ(names, c.expected);
        // Compares whole cookies and their order, so it also catches a stale value "1" for "host",
        // which the names above cannot show.
        EXPECT_EQ(sent, jar.cookiesForUrl(url));
    }
}

enum class EHow { Set, SetQuietly, Expire };

// Cookies c<nFirst> .. c<nFirst + nCount - 1> set on a domain; "%1" in the
// domain stands for each of nHosts hosts in turn.
struct CStep
{
    const char* pszDomain;
    int nFirst;
    int nCount;
    EHow eHow = EHow::Set;
    // With more than one host, the domain must contain "%1"; with one, it is used unchanged.
    int nHosts = 1;
};

// Every cookie of the steps, in the order they are set.
QList<QNetworkCookie> cookiesOf(const CStep& step)
{
    QList<QNetworkCookie> made;
    // Hosts form the outer loop, so all cookies of h0 are older than those of h1.
    for (int nHost = 0; nHost < step.nHosts; ++nHost) {
        const QString domain =
            step.nHosts > 1 ? QString::fromLatin1(step.pszDomain).arg(nHost) : QString::fromLatin1(step.pszDomain);
        for (int n = step.nFirst; n < step.nFirst + step.nCount; ++n) {
            QNetworkCookie c(QByteArray("c") + QByteArray::number(n), "1");
            c.setDomain(domain);
            c.setPath("/");
            if (step.eHow == EHow::Expire)
                c.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
            made.append(c);
        }
    }
    return made;
}

TEST(CookieStoreCaps, DropTheOldestCookieOfTheDomainOrTheStore)
{
    struct Case
    {
        const char* name;
        std::vector<CStep> steps;
        qsizetype nHeld;
        std::vector<std::string> gone;  // in the order their removal was announced
    };
    // The cases imply caps of 180 cookies for a domain and 3000 for the store. In the second case
    // c0 is set again and becomes the newest, so c180 pushes out c1. Twenty hosts with 150 cookies
    // fill the store, and two more push out the two oldest of h0. Twenty with 141 make 2820, and
    // 180 more reach 3000; the 181st then drops its own domain's c0, leaving the store at its cap
    // with h0 untouched.
    const Case cases[] = {
        {"past the domain's cap", {{"a.example.com", 0, 181}}, 180, {"a.example.com/c0"}},
        {"a replaced cookie is as old as its replacement",
         {{"a.example.com", 0, 180}, {"a.example.com", 0, 1}, {"a.example.com", 180, 1}},
         180,
         {"a.example.com/c1"}},
        {"host-only and domain cookies share their domain's cap",
         {{".a.example.com", 0, 1}, {"a.example.com", 1, 180}},
         180,
         {".a.example.com/c0"}},
        {"each domain has a cap of its own",
         {{"a.example.com", 0, 180}, {"b.example.com", 0, 180}, {".example.com", 0, 180}},
         540,
         {}},
        {"past the store's cap",
         {{"h%1.example.com", 0, 150, EHow::Set, 20}, {"a.example.com", 0, 2}},
         3000,
         {"h0.example.com/c0", "h0.example.com/c1"}},
        {"the domain's cap before the store's",
         {{"h%1.example.com", 0, 141, EHow::Set, 20}, {"a.example.com", 0, 181}},
         3000,
         {"a.example.com/c0"}},
        {"quiet insertions drop and announce",
         {{"a.example.com", 0, 181, EHow::SetQuietly}},
         180,
         {"a.example.com/c0"}},
        {"an expired cookie at the cap drops nothing",
         {{"a.example.com", 0, 180}, {"a.example.com", 180, 1, EHow::Expire}},
         180,
         {}},
        {"a replacement at the cap drops nothing", {{"a.example.com", 0, 180}, {"a.example.com", 0, 180}}, 180, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCookieStore store;
        QSignalSpy removed(&store, &CCookieStore::cookieRemoved);
        for (const CStep& step : c.steps) {
            for (const QNetworkCookie& set : cookiesOf(step)) {
                if (step.eHow == EHow::SetQuietly)
                    store.InsertQuietly(set);
                else
                    store.insertCookie(set);
            }
        }
        const QList<QNetworkCookie> held = store.Cookies();
        EXPECT_EQ(held.size(), c.nHeld);
        // Replacements announce removals too, but their label is still held afterwards. Filtering
        // by the held labels leaves just the dropped cookies; in the last case it discards the
        // removals of all 180 replaced ones.
        QSet<QString> heldIds;
        for (const QNetworkCookie& h : held)
            heldIds.insert(QString::fromStdString(label(h)));
        std::vector<std::string> gone;
        for (const QList<QVariant>& signal : removed) {
            const std::string strGone = label(signal[0].value<QNetworkCookie>());
            if (!heldIds.contains(QString::fromStdString(strGone)))
                gone.push_back(strGone);
        }
        EXPECT_EQ(gone, c.gone);
    }
}

// The web engine's side of the link that browser/CookieSync makes: the store's
// signals change the engine's cookies, and the engine reports every change it
// makes some time later, in order, through the store's quiet functions. A
// cookie set over a namesake is reported as the namesake's removal and the new
// cookie's addition.
class CEngineDouble
{
public:
    // The connections capture this and have no context object, so they last as long as the store:
    // it must emit nothing once this object is gone. The slots run inside the store's call and
    // only queue reports, so the store is not re-entered from them.
    explicit CEngineDouble(CCookieStore& store) : m_store(store)
    {
        QObject::connect(&store, &CCookieStore::cookieAdded, [this](const QNetworkCookie& c) { Set(c); });
        QObject::connect(&store, &CCookieStore::cookieRemoved, [this](const QNetworkCookie& c) { Delete(c); });
    }

    void Set(const QNetworkCookie& cookie)
    {
        // Removing the namesake first puts its removal report ahead of the addition, and keeps at
        // most one cookie per identity in the list.
        Delete(cookie);
        m_cookies.append(cookie);
        m_reports.push_back({true, cookie});
    }

    void Delete(const QNetworkCookie& cookie)
    {
        // Reports the cookie as it was held, not the one passed in. When none matches, nothing is
        // queued, which is what lets the exchange of signals and reports come to an end.
        for (qsizetype i = 0; i < m_cookies.size(); ++i) {
            if (m_cookies[i].hasSameIdentifier(cookie)) {
                m_reports.push_back({false, m_cookies.takeAt(i)});
                return;
            }
        }
    }

    // Delivers the reports, and those of the changes they cause; false if they
    // never end.
    bool Report()
    {
        // The limit of a million deliveries turns an endless echo between store and engine into a
        // failed test instead of a hang.
        for (int nLeft = 1000000; !m_reports.empty(); --nLeft) {
            if (nLeft == 0)
                return false;
            // Copied and popped before the store is called, because a cookie dropped by that call
            // makes the engine append further reports to this queue.
            const auto [bAdded, cookie] = m_reports.front();
            m_reports.pop_front();
            if (bAdded)
                m_store.InsertQuietly(cookie);
            else
                m_store.DeleteQuietly(cookie);
        }
        return true;
    }

    const QList<QNetworkCookie>& Cookies() const { return m_cookies; }

private:
    CCookieStore& m_store;
    QList<QNetworkCookie> m_cookies;
    // Oldest report first; true stands for an addition, false for a removal.
    std::deque<std::pair<bool, QNetworkCookie>> m_reports;
};

std::vector<std::string> sortedLabels(const QList<QNetworkCookie>& cookies)
{
    std::vector<std::string> made = labels(cookies);
    std::sort(made.begin(), made.end());
    return made;
}

// Whether a server's replies or the pages set cookies past a cap, the engine
// ends up holding what the store holds: the newest cookies.
TEST(CookieStoreCaps, TheEngineFollowsTheDrops)
{
    struct Case
    {
        const char* name;
        CStep step;  // Set: from a server's reply; SetQuietly: by a page in the engine
        qsizetype nHeld;
    };
    const Case cases[] = {
        {"a reply with 2400 cookies for one host", {"127.0.0.1", 0, 2400}, 180},
        {"a page setting 2400 cookies", {"127.0.0.1", 0, 2400, EHow::SetQuietly}, 180},
        {"replies past the store's cap", {"h%1.example.com", 0, 170, EHow::Set, 20}, 3000},
        {"pages past the store's cap", {"h%1.example.com", 0, 170, EHow::SetQuietly, 20}, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCookieStore store;
        CEngineDouble engine(store);
        const QList<QNetworkCookie> set = cookiesOf(c.step);
        for (const QNetworkCookie& cookie : set) {
            // A page's cookies reach the engine alone, and the store learns of them in Report. A
            // server's reach the store first, so the queue then holds additions of cookies the
            // store has dropped since, each with its removal further back.
            if (c.step.eHow == EHow::SetQuietly) {
                engine.Set(cookie);
            } else {
                QNetworkCookie fromServer = cookie;
                // With the domain empty, the store takes the host from the URL and the cookie
                // stays host-only. Given "h0.example.com", Qt would make it ".h0.example.com", and
                // the labels would no longer match those of the set.
                fromServer.setDomain(QString());
                store.setCookiesFromUrl({fromServer}, QUrl("http://" + cookie.domain() + "/"));
            }
        }
        ASSERT_TRUE(engine.Report());

        // The newest are the last nHeld of the set. For 20 hosts with 170 cookies, 3400 are set
        // and the first 400 skipped: all of h0 and h1, and c0 to c59 of h2.
        const std::vector<std::string> newest = sortedLabels(set.mid(set.size() - c.nHeld));
        EXPECT_EQ(sortedLabels(store.Cookies()), newest);
        EXPECT_EQ(sortedLabels(engine.Cookies()), newest);
    }
}

}  // namespace

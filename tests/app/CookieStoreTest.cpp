/*
 * Checks what the cookie store announces through its added and removed signals and what it holds
 * afterwards. Each test gets a fresh store with a spy on either signal, changes some cookies, and
 * compares the recorded signals with the stored cookies. The helpers give every cookie the same
 * domain and path, so two with one name are the same cookie unless a test changes the path.
 */
#include "app/CookieStore.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QNetworkCookie cookie(const char* pszName, const char* pszValue)
{
    QNetworkCookie made(pszName, pszValue);
    made.setDomain("127.0.0.1");
    made.setPath("/");
    return made;
}

// Name, domain and path match those of cookie(), so inserting this one reaches the stored cookie.
QNetworkCookie expired(const char* pszName)
{
    QNetworkCookie made = cookie(pszName, "");
    made.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
    return made;
}

QByteArray valueOf(const QSignalSpy& spy, int nIndex)
{
    return spy[nIndex][0].value<QNetworkCookie>().value();
}

class CookieStoreTest : public ::testing::Test
{
protected:
    // Must stay declared before the spies, which connect to it as they are constructed.
    CCookieStore m_store;
    QSignalSpy m_added{&m_store, &CCookieStore::cookieAdded};
    QSignalSpy m_removed{&m_store, &CCookieStore::cookieRemoved};
};

TEST_F(CookieStoreTest, ServerCookiesAreAnnounced)
{
    const QUrl url("http://127.0.0.1:8480/tms/login.do");
    m_store.setCookiesFromUrl({cookie("TMSSESSION", "one")}, url);
    m_store.setCookiesFromUrl({cookie("TMSSESSION", "two")}, url);

    // Replacing a value announces the old cookie as removed and the new one as added, so two calls
    // give two additions but one removal.
    ASSERT_EQ(m_added.size(), 2);
    EXPECT_EQ(valueOf(m_added, 1), "two");
    ASSERT_EQ(m_removed.size(), 1);
    EXPECT_EQ(valueOf(m_removed, 0), "one");
    ASSERT_EQ(m_store.cookiesForUrl(url).size(), 1);
    EXPECT_EQ(m_store.cookiesForUrl(url).front().value(), "two");
}

TEST_F(CookieStoreTest, ExpiredCookieOnlyRemovesItsNamesake)
{
    m_store.insertCookie(cookie("TMSSESSION", "one"));
    EXPECT_FALSE(m_store.insertCookie(expired("TMSSESSION")));

    EXPECT_EQ(m_added.size(), 1);
    EXPECT_EQ(m_removed.size(), 1);
    EXPECT_TRUE(m_store.Cookies().isEmpty());
    // Nothing is left to delete, so the call returns false and the removal count stays at 1.
    EXPECT_FALSE(m_store.deleteCookie(cookie("TMSSESSION", "one")));
    EXPECT_EQ(m_removed.size(), 1);
}

TEST_F(CookieStoreTest, QuietChangesAreNotEchoed)
{
    EXPECT_TRUE(m_store.InsertQuietly(cookie("A", "1")));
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
    other.setPath("/tms");
    m_store.insertCookie(cookie("A", "1"));
    m_store.insertCookie(other);
    EXPECT_EQ(m_store.Cookies().size(), 2);
    EXPECT_EQ(m_removed.size(), 0);
}

}  // namespace

// A logout leaves nothing of the user who leaves to the next one: the browser
// control and the monitor window are empty before the login window shows, Back
// finds none of the old pages, and no resize brings the monitor window back.

#include "MainWndFixture.h"

#include "support/HttpTestServer.h"

#include "skin/controls/SkinStatic.h"

#include <QCoreApplication>
#include <QSet>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const QUrl kBlank(QStringLiteral("about:blank"));
const QString kTrackingPath = QStringLiteral("/trakora/trakweb/jsp/AutomaticLogin.jsp");

QWebEngineView* EngineViewIn(QWidget* pWidget)
{
    return pWidget ? pWidget->findChild<QWebEngineView*>() : nullptr;
}

// What a view shows and every address its history holds.
struct CSeenView
{
    QUrl url;
    QString strTitle;
    QList<QUrl> history;
};

CSeenView Seen(QWebEngineView* pView)
{
    CSeenView seen{pView->page()->url(), pView->page()->title(), {}};
    for (const QWebEngineHistoryItem& item : pView->history()->items())
        seen.history.append(item.url());
    return seen;
}

// Who logs in after the user of the position module, and the page that login
// opens (none for a user without a permitted module).
struct CNextUser
{
    const char* pszUser;
    const char* pszPassword;
    int nType;
    const char* pszFirstPage;
};

void PrintTo(const CNextUser& user, std::ostream* pOut)
{
    *pOut << user.pszUser;
}

class LogoutEndToEnd : public MainWndEndToEnd, public ::testing::WithParamInterface<CNextUser>
{
protected:
    QWidget* Monitor() const { return m_wnd.m_pMonitorWnd ? m_wnd.m_pMonitorWnd->GetSafeHwnd() : nullptr; }
};

}  // namespace

TEST_P(LogoutEndToEnd, TheNextUserSeesNothingOfTheUserWhoLeft)
{
    const CNextUser& next = GetParam();
    // A page still loading when the user logs out: its server never answers.
    CHttpTestServer held([](const CHttpSeenRequest&) {
        CHttpTestAnswer answer;
        answer.m_kind = CHttpTestAnswer::Silence;
        return answer;
    });
    ASSERT_TRUE(held.Listen());

    // zhangsan has the tracking page up in the monitor window and a page on its
    // way in the browser control.
    CreateAndShow("zhangsan", "demo123", 0);
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/renwudan.do"; }));
    Button(IDC_RAD_MENU_WEIZHI)->click();
    QWebEngineView* pBrowser = EngineViewIn(m_wnd.m_wndBrowser.GetSafeHwnd());
    QWebEngineView* pTracker = EngineViewIn(Monitor());
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_NE(pTracker, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return pTracker->history()->currentItem().url().path() == kTrackingPath && !pTracker->page()->isLoading();
        },
        20000));
    ASSERT_TRUE(Monitor()->isVisible());
    m_wnd.m_wndBrowser.Navigate2(held.Url("/tms/module/held.do"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.Requests().empty(); }, 20000));
    ASSERT_TRUE(pBrowser->page()->isLoading());

    // Everything zhangsan's views have shown or asked for.
    QSet<QUrl> oldPages;
    QSet<QString> oldTitles;
    for (QWebEngineView* pView : {pBrowser, pTracker}) {
        const CSeenView seen = Seen(pView);
        oldPages.insert(seen.url);
        for (const QUrl& url : seen.history)
            oldPages.insert(url);
        oldTitles.insert(seen.strTitle);
    }
    oldPages.remove(kBlank);
    oldTitles.remove(QString());
    oldTitles.remove(kBlank.toString());
    ASSERT_FALSE(oldTitles.isEmpty());
    auto expectNothingOld = [&](const CSeenView& seen) {
        EXPECT_FALSE(oldPages.contains(seen.url)) << seen.url.toString().toStdString();
        EXPECT_FALSE(oldTitles.contains(seen.strTitle)) << seen.strTitle.toStdString();
        for (const QUrl& url : seen.history)
            EXPECT_FALSE(oldPages.contains(url)) << url.toString().toStdString();
    };

    // What the window shows while the login window waits for the next user.
    bool bLoginShown = false;
    bool bMonitorShownAtLogin = true;
    bool bBrowserShownAtLogin = false;
    CSeenView browserAtLogin;
    CSeenView trackerAtLogin;
    WhenLoginWindowShows([&](QWidget*) {
        bLoginShown = true;
        bMonitorShownAtLogin = Monitor()->isVisible();
        bBrowserShownAtLogin = m_wnd.m_wndBrowser.IsWindowVisible();
        browserAtLogin = Seen(pBrowser);
        trackerAtLogin = Seen(pTracker);
        LogInWhenAsked(next.pszUser, next.pszPassword, next.nType);
    });
    Button(IDC_BTN_ZHUXIAO)->click();
    ASSERT_TRUE(bLoginShown);
    EXPECT_FALSE(bMonitorShownAtLogin);
    EXPECT_TRUE(bBrowserShownAtLogin);
    for (const CSeenView& seen : {browserAtLogin, trackerAtLogin}) {
        EXPECT_EQ(seen.url, kBlank) << seen.url.toString().toStdString();
        EXPECT_EQ(seen.history, QList<QUrl>{kBlank});
        expectNothingOld(seen);
    }
    EXPECT_EQ(qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_USER_NAME))->Text(), next.pszUser);

    // The new login shows its first page, or the empty one; Back from there
    // reaches nothing older than the empty page.
    const QString strExpected = next.pszFirstPage ? QString::fromLatin1(next.pszFirstPage) : kBlank.path();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return pBrowser->history()->currentItem().url().path() == strExpected && !pBrowser->page()->isLoading();
        },
        20000))
        << pBrowser->page()->url().toString().toStdString();
    EXPECT_TRUE(m_wnd.m_wndBrowser.IsWindowVisible());
    EXPECT_FALSE(Monitor()->isVisible());
    EXPECT_FALSE(Button(IDC_RAD_MENU_WEIZHI)->isChecked());
    expectNothingOld(Seen(pBrowser));
    const bool bCanGoBack = pBrowser->history()->canGoBack();
    EXPECT_EQ(bCanGoBack, next.pszFirstPage != nullptr);
    pBrowser->page()->triggerAction(QWebEnginePage::Back);
    if (bCanGoBack) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return pBrowser->history()->currentItem().url() == kBlank && !pBrowser->page()->isLoading(); },
            20000));
    }
    // The engine leaves the page's address at the page left when it goes back
    // to an empty page; its history says where it is.
    EXPECT_EQ(pBrowser->history()->currentItem().url(), kBlank);
    expectNothingOld(Seen(pBrowser));

    // A resize after the new login leaves the monitor window hidden and empty.
    m_wnd.ShowWindow(SW_SHOWNORMAL);
    m_wnd.MoveWindow(QRect(20, 20, 1100, 700));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_wnd.GetClientRect().size(), QSize(1100, 700));
    EXPECT_FALSE(Monitor()->isVisible());
    EXPECT_TRUE(m_wnd.m_wndBrowser.IsWindowVisible());
    EXPECT_EQ(Seen(pTracker).history, QList<QUrl>{kBlank});
    expectNothingOld(Seen(pTracker));
    // The page that was on its way was never asked for again.
    EXPECT_EQ(held.Requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(NextUser, LogoutEndToEnd,
                         ::testing::Values(CNextUser{"lisi", "demo123", 0, nullptr},
                                           CNextUser{"admin", "admin123", 1, "/tms/module/xinxiluru.do"}),
                         [](const ::testing::TestParamInfo<CNextUser>& info) {
                             return std::string(info.param.pszUser);
                         });

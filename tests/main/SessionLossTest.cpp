/*
 * Checks the decisions taken when the server no longer accepts the session: whether to log in
 * again, ask the user or show the server's page, then what to restore afterwards. The functions
 * under test take plain values and return a result, so no window or server is needed. Each test
 * walks a local table, or varies one base session, and compares the results. The rows' names are
 * free text, used only in failure messages.
 */
#include "main/SessionLoss.h"

#include "skin/data/RESOURCE.h"

#include <json/reader.h>

#include <gtest/gtest.h>

namespace {
// The text null gives a null value, which stands for a reply without a role.
Json::Value parse(const char* pszText)
{
    Json::Value value;
    Json::Reader().parse(pszText, value);
    return value;
}

// zhangsan, logged in as an ordinary user on the demo server: the session
// keeps the typed name apart from the tracking name the reply gave.
CSessionRecord ordinarySession()
{
    CSessionRecord session;
    session.m_strServer = "127.0.0.1:8480";
    session.m_strLoginName = "zhangsan";
    session.m_strUserName = "zs_gps";
    session.m_nUserType = 0;
    return session;
}

// Sets m_strUserName and leaves m_strLoginName alone, unlike the ordinary session, so a remembered
// administrator has to be matched by m_strUserName.
CSessionRecord administratorSession()
{
    CSessionRecord session;
    session.m_strServer = "https://tms.example:8443";
    session.m_strUserName = "admin";
    session.m_nUserType = 1;
    return session;
}

CLoginFields remembered(const char* pszServer, const char* pszUser, const char* pszPassword, int nSave)
{
    CLoginFields login;
    login.m_strServerAddr = pszServer;
    login.m_strUser = pszUser;
    login.m_strPassword = pszPassword;
    login.m_nSavePassword = nSave;
    return login;
}
}  // namespace

// The rows fix the order of the questions. Without a login behind the page the loss is ignored,
// whatever the other flags say. If a login has already followed the loss, the server's page is
// shown even when a password is remembered, otherwise a server that refuses every new session
// would cause login after login. Only then does the remembered login choose between logging in
// again and asking.
TEST(SessionLoss, OneLoginPerLostSession)
{
    struct Case
    {
        const char* pszName;
        bool bLoggedIn;
        bool bLoggedInSinceLoss;
        bool bRememberedFits;
        ESessionLossStep step;
    };
    const Case cases[] = {
        {"remembered password", true, false, true, ESessionLossStep::LogInAgain},
        {"nothing remembered", true, false, false, ESessionLossStep::AskForLogin},
        {"the new session refused too, remembered", true, true, true, ESessionLossStep::ShowServerPage},
        {"the new session refused too, typed", true, true, false, ESessionLossStep::ShowServerPage},
        {"no login behind the page", false, false, true, ESessionLossStep::Ignore},
        {"a login running", false, true, false, ESessionLossStep::Ignore},
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
    for (const Case& c : cases)
        EXPECT_EQ(DecideSessionLoss(c.bLoggedIn, c.bLoggedInSinceLoss, c.bRememberedFits), c.step) << c.pszName;
}

// Logging in unasked must bring back the same user, so server, user type and name all have to
// match the session and the password must not be empty. A checked save box alone is not enough.
// The name is compared exactly: Admin does not fit a session of admin.
TEST(SessionLoss, TheRememberedLoginMustBeTheSessionsOwn)
{
    struct Case
    {
        const char* pszName;
        CLoginFields login;
        // The user type is passed beside the login fields, so a row can change it alone.
        int nType;
        CSessionRecord session;
        bool bFits;
    };
    const Case cases[] = {
        {"ordinary user, by the typed name", remembered("127.0.0.1:8480", "zhangsan", "demo123", 1), 0,
         ordinarySession(), true},
        {"not the reply's tracking name", remembered("127.0.0.1:8480", "zs_gps", "demo123", 1), 0, ordinarySession(),
         false},
        {"password not remembered", remembered("127.0.0.1:8480", "zhangsan", "", 0), 0, ordinarySession(), false},
        {"box checked but no password (it did not open)", remembered("127.0.0.1:8480", "zhangsan", "", 1), 0,
         ordinarySession(), false},
        {"another server since", remembered("127.0.0.1:8481", "zhangsan", "demo123", 1), 0, ordinarySession(), false},
        {"another user type since", remembered("127.0.0.1:8480", "zhangsan", "demo123", 1), 1, ordinarySession(),
         false},
        {"another user since", remembered("127.0.0.1:8480", "lisi", "demo123", 1), 0, ordinarySession(), false},
        {"administrator", remembered("https://tms.example:8443", "admin", "admin123", 1), 1, administratorSession(),
         true},
        {"administrator, name in another case", remembered("https://tms.example:8443", "Admin", "admin123", 1), 1,
         administratorSession(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RememberedLoginFits(c.login, c.nType, c.session), c.bFits) << c.pszName;
}

TEST(SessionLoss, SameUserGoesOnAnyoneElseStartsAfresh)
{
    const CSessionRecord zhangsan = ordinarySession();
    CSessionRecord again = zhangsan;
    // Neither the tracking name nor the role is part of who the user is; a new role only changes
    // what is permitted.
    again.m_strUserName = "zs_gps_new";  // the reply's tracking name may change
    again.m_jsonRole = parse(R"([{"menuno":100000,"menustate":1}])");
    EXPECT_TRUE(SameUser(zhangsan, again));
    // The copy keeps the tracking name zs_gps, so the typed name alone must tell the two apart.
    CSessionRecord lisi = zhangsan;
    lisi.m_strLoginName = "lisi";
    EXPECT_FALSE(SameUser(zhangsan, lisi));
    CSessionRecord otherServer = zhangsan;
    otherServer.m_strServer = "127.0.0.1:8481";
    EXPECT_FALSE(SameUser(zhangsan, otherServer));
    // Both names now read zhangsan, which leaves the user type as the difference that counts.
    CSessionRecord asAdministrator = zhangsan;
    asAdministrator.m_nUserType = 1;
    asAdministrator.m_strUserName = "zhangsan";
    EXPECT_FALSE(SameUser(zhangsan, asAdministrator));
}

// A lost page is loaded again at its own address, query included, so period=day is not replaced by
// the module's period=month. The login page is the exception: loading it again would only show the
// login once more, so the module's page takes its place. It is recognised with a query or fragment
// attached, but only on the same server.
TEST(SessionLoss, ThePageLoadedAgain)
{
    const std::string strLogin = "http://127.0.0.1:8480/tms/login.do";
    const std::string strModule = "http://127.0.0.1:8480/tms/module/baobiao.do?period=month";
    struct Case
    {
        const char* pszName;
        std::string strLost;
        std::string strReload;
    };
    const Case cases[] = {
        {"the module's page", strModule, strModule},
        {"a page the user went to within the module", "http://127.0.0.1:8480/tms/module/baobiao.do?period=day",
         "http://127.0.0.1:8480/tms/module/baobiao.do?period=day"},
        {"the login page in its place", strLogin, strModule},
        {"the login page with a query", strLogin + "?from=%2Ftms%2Fmodule%2Fbaobiao.do", strModule},
        {"the login page with a fragment", strLogin + "#top", strModule},
        {"a login page on another server is a page", "http://127.0.0.2:8480/tms/login.do",
         "http://127.0.0.2:8480/tms/login.do"},
        {"no address reported", "", strModule},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageToReload(c.strLost, strLogin, strModule), c.strReload) << c.pszName;
    // With an empty login address nothing counts as the login page, so even this address is
    // returned unchanged.
    EXPECT_EQ(PageToReload(strLogin, "", strModule), strLogin) << "no login page known";
}

// An ordinary user returns to the module that was on if the new role still permits it, otherwise
// to the first permitted one, and 0 means there is none to open. For an administrator the role is
// not consulted: a null role or a menustate of 0 changes nothing.
TEST(SessionLoss, BackToTheModuleWhileItIsPermitted)
{
    // The entry with menustate 0 is listed but not permitted, so being present in the list is not
    // enough.
    const char* pszZhangsan = R"([{"menuno":100400,"menustate":1},{"menuno":100000,"menustate":1},
                                  {"menuno":100300,"menustate":0},{"menuno":100600,"menustate":1}])";
    struct Case
    {
        const char* pszName;
        UINT nWasOn;
        int nType;
        const char* pszRole;
        UINT nOpen;
    };
    const Case cases[] = {
        {"still permitted", IDC_RAD_MENU_XINXILURU, 0, pszZhangsan, IDC_RAD_MENU_XINXILURU},
        {"the position module", IDC_RAD_MENU_WEIZHI, 0, pszZhangsan, IDC_RAD_MENU_WEIZHI},
        {"no longer permitted: the first permitted", IDC_RAD_MENU_BAOBIAO, 0, pszZhangsan, IDC_RAD_MENU_RENWUDAN},
        {"listed but refused now", IDC_RAD_MENU_NEWXIANGMU, 0, pszZhangsan, IDC_RAD_MENU_RENWUDAN},
        {"on no module", 0, 0, pszZhangsan, IDC_RAD_MENU_RENWUDAN},
        {"nothing permitted any more", IDC_RAD_MENU_XINXILURU, 0, R"([{"menuno":100000,"menustate":0}])", 0},
        {"no role in the reply", IDC_RAD_MENU_XINXILURU, 0, "null", 0},
        {"administrator, any usable module", IDC_RAD_MENU_BAOBIAO, 1, "null", IDC_RAD_MENU_BAOBIAO},
        {"administrator, the role is not asked", IDC_RAD_MENU_DIAODU, 1, R"([{"menuno":100500,"menustate":0}])",
         IDC_RAD_MENU_DIAODU},
        {"administrator on no module", 0, 1, "null", IDC_RAD_MENU_XINXILURU},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModuleAfterLogin(c.nWasOn, c.nType, parse(c.pszRole)), c.nOpen) << c.pszName;
}

// Spaces, tabs and line breaks are cut from both ends only; the blanks between the sentences of
// the first row stay. If nothing is left, a fixed notice is used, so the login window never opens
// without a reason.
TEST(SessionLoss, TheLoginWindowShowsWhatTheServerSaid)
{
    struct Case
    {
        const char* pszName;
        std::string strServerText;
        std::string strNotice;
    };
    const Case cases[] = {
        {"the demo server's page", "渣土车运营管理系统统计报表 未登录或会话已失效 请先通过客户端登录。",
         "渣土车运营管理系统统计报表 未登录或会话已失效 请先通过客户端登录。"},
        {"blanks around it", "\n  \r\n\t 请重新登录 \r\n", "请重新登录"},
        {"nothing said (an empty 401)", "", "会话已失效，请重新登录"},
        {"only blanks", " \n\t\r\n", "会话已失效，请重新登录"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionLossNotice(c.strServerText), c.strNotice) << c.pszName;
}

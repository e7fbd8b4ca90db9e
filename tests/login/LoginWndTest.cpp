/*
 * Drives a CLoginWnd against a small HTTP server inside the test process and checks what the
 * window posts, shows, writes to Setting.ini and leaves in the session record. A test prepares the
 * ini file and m_reply, then hands Run an action that plays the user while the window is modal;
 * the checks on end code, requests and file follow once the run is over. A submit is complete when
 * the click or key press returns, so an action can read the error text on its next line. A refused
 * or failed login leaves the window open, so such an action has to end the run itself.
 */
#include "support/HttpTestServer.h"

#include "app/ProfileFile.h"
#include "app/SessionRecord.h"
#include "login/LoginWnd.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// The login window on the program's skin, with Setting.ini in a directory of
// the test's own and a login page that answers with m_reply.
class LoginWndTest : public ::testing::Test
{
protected:
    // Both directory overrides point into the temporary directory before a window exists, so
    // settings and protection keys stay private to the test. The server listens here because
    // Server() needs its port.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        ASSERT_TRUE(m_server.Listen());
        // The hook records the text and answers IDOK at once, so a message box does not wait for a
        // user in the middle of an action.
        SetMessageBoxHook([this](const std::string& text, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture is destroyed.
        SetMessageBoxHook({});
        ReleaseSkin();
        SetProtectionKeyDirectory("");
        SetExeDirectoryOverride("");
    }

    std::string IniPath() const { return m_dir.filePath("Setting.ini").toStdString(); }
    std::string Server() const { return "127.0.0.1:" + std::to_string(m_server.Port()); }
    // Binary mode keeps the \r\n line ends exactly as given. The temporary stream closes at the
    // end of the statement, so the file is complete when the window reads it.
    void WriteIni(const std::string& text) { std::ofstream(IniPath(), std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, so a test that expects text fails in
    // its comparison.
    std::string ReadIni() const
    {
        QFile f(QString::fromStdString(IniPath()));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // The extra text lands inside section Setting, ahead of [URL], so it has to bring its own line
    // end.
    void WriteDemoIni(const std::string& extra = "")
    {
        WriteIni("[Setting]\r\nServer=" + Server() + "\r\nUserName=zhangsan\r\n" + extra
                 + "[URL]\r\nlogin=/tms/login.do\r\n");
    }

    // Runs the window modally; `action` runs once the run has started.
    int Run(CLoginWnd& wnd, std::function<void(CLoginWnd&)> action)
    {
        // A zero timer fires only once an event loop runs, here the one inside RunModal, so the
        // action finds the window already modal. Holding wnd by reference is enough because
        // RunModal blocks until the run has ended.
        QTimer::singleShot(0, [&wnd, action] { action(wnd); });
        return wnd.RunModal();
    }

    // Finds a control by its id and reports a missing one, or one of another class, together with
    // that id. It uses EXPECT because ASSERT cannot leave a function that returns a value.
    template <class T>
    static T* Ctrl(CLoginWnd& wnd, UINT nID)
    {
        T* p = qobject_cast<T*>(wnd.GetDlgItem(nID));
        EXPECT_NE(p, nullptr) << nID;
        return p;
    }
    static void Submit(CLoginWnd& wnd) { Ctrl<CSkinButton>(wnd, IDC_BTN_LOGIN_SUBMIT)->click(); }
    static QString ErrorText(CLoginWnd& wnd) { return Ctrl<CSkinStatic>(wnd, IDC_STA_LOGIN_ERROR)->Text(); }

    QTemporaryDir m_dir;
    // The default answer is a refusal; a test that needs an accepted login replaces it before
    // submitting.
    QByteArray m_reply = R"({"flag":false,"msg":"用户名或密码错误"})";
    // The handler reads m_reply at each request, so a change made after Listen still counts. Being
    // declared after m_reply, the server is also destroyed before it.
    CHttpTestServer m_server{[this](const CHttpSeenRequest&) {
        CHttpTestAnswer answer;
        answer.m_headers = {{"Content-Type", "application/json; charset=utf-8"}};
        answer.m_body = m_reply;
        return answer;
    }};
    std::vector<std::string> m_boxes;
    CSessionRecord m_session;
};

}  // namespace

TEST_F(LoginWndTest, WithoutSettingsTheFieldsAreEmptyAndSubmitCreatesTheFile)
{
    CLoginWnd wnd(m_session);
    // These two start with values the window must not produce, so an action that never ran cannot
    // pass the checks below.
    bool bChecked = true;
    int nType = -2;
    QString server, user, password;
    const int nEnd = Run(wnd, [&](CLoginWnd& w) {
        server = Ctrl<CSkinComboBox>(w, IDC_CMB_LOGIN_SERVERLIST)->GetWindowText();
        user = Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_USER)->text();
        password = Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_PASSWORD)->text();
        bChecked = Ctrl<CSkinButton>(w, IDC_CHK_LOGIN_BAOCUNMIMA)->isChecked();
        nType = Ctrl<CSkinComboBox>(w, IDC_CMB_LOGIN_USERTYPE)->GetCurSel();
        Submit(w);  // no server, no login page: the post fails
        EXPECT_EQ(ErrorText(w), QStringLiteral("登陆失败"));
        // Escape ends the run with code 2.
        QTest::keyClick(w.GetSafeHwnd(), Qt::Key_Escape);
    });
    EXPECT_EQ(nEnd, 2);
    EXPECT_TRUE(server.isEmpty() && user.isEmpty() && password.isEmpty());
    EXPECT_FALSE(bChecked);
    EXPECT_EQ(nType, 0);
    // The values are written although the post failed. The password stays empty because the save
    // box, BaoCun, is not checked.
    EXPECT_EQ(ReadIni(), "[Setting]\r\nServer=\r\nUserName=\r\nUserPsw=\r\nBaoCun=0\r\nUserType=0\r\n");
}

TEST_F(LoginWndTest, RefusalKeepsTheWindowOpenWithTheServersMessageAndTheValuesRemembered)
{
    WriteDemoIni();
    CLoginWnd wnd(m_session);
    bool bStillOpen = false;
    const int nEnd = Run(wnd, [&](CLoginWnd& w) {
        Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_PASSWORD)->setText("wrong");
        // Checking the box makes the window store the password, which the ini checks below rely
        // on.
        Ctrl<CSkinButton>(w, IDC_CHK_LOGIN_BAOCUNMIMA)->click();
        Submit(w);
        EXPECT_EQ(ErrorText(w), QStringLiteral("用户名或密码错误"));
        // Has to be read inside the action, because after Run returns the window is closed in
        // either case.
        bStillOpen = w.IsRunningModal();
        Ctrl<CSkinButton>(w, IDC_BTN_LOGIN_CLOSE)->click();
    });
    EXPECT_TRUE(bStillOpen);
    // The close button ends the run with its own control id, unlike Escape, which gives 2.
    EXPECT_EQ(nEnd, IDC_BTN_LOGIN_CLOSE);
    const auto ini = CProfileFile::Load(IniPath());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->GetString("Setting", "Server"), Server());
    EXPECT_EQ(ini->GetString("Setting", "BaoCun"), "1");
    // The password is kept only in protected form: the key holds protected text, and the typed
    // word appears nowhere in the raw file.
    EXPECT_TRUE(IsProtectedText(ini->GetString("Setting", "UserPsw")));
    EXPECT_EQ(ReadIni().find("wrong"), std::string::npos);
    EXPECT_TRUE(m_session.m_strServer.empty());  // a refusal changes no session field
}

TEST_F(LoginWndTest, AcceptedLoginsSendTheTypeValueAndEndWithOne)
{
    struct Case
    {
        int nTypeSelection;
        const char* typeValue;
        const char* userName;  // what the session record's user name becomes
    };
    // Selection 0 posts -1 and the session takes the reply's name, zs_gps. Selection 1 posts 1 and
    // the session keeps the login name from the ini file, zhangsan. Selection -1, nothing chosen,
    // behaves like 0 and is also recorded as user type 0.
    const Case cases[] = {{0, "-1", "zs_gps"}, {1, "1", "zhangsan"}, {-1, "-1", "zs_gps"}};
    m_reply = R"({"flag":true,"userid":1001,"username":"zs_gps","userpass":"gps123","role":[]})";
    for (const Case& c : cases) {
        // Each login rewrites Setting.ini, so every case starts again from the same file and a new
        // session record.
        WriteDemoIni();
        CSessionRecord session;
        CLoginWnd wnd(session);
        // The action does not end the run; the accepted login has to do that with code 1.
        const int nEnd = Run(wnd, [&](CLoginWnd& w) {
            Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_PASSWORD)->setText("pw");
            Ctrl<CSkinComboBox>(w, IDC_CMB_LOGIN_USERTYPE)->SetCurSel(c.nTypeSelection);
            Submit(w);
        });
        EXPECT_EQ(nEnd, 1) << c.typeValue;
        ASSERT_FALSE(m_server.Requests().empty());
        // The server keeps the requests of all cases, so the last one belongs to this case.
        const QUrlQuery body(QString::fromUtf8(m_server.Requests().back().m_body));
        EXPECT_EQ(body.queryItemValue("type").toStdString(), c.typeValue);
        EXPECT_EQ(session.m_strUserName, c.userName);
        EXPECT_EQ(session.m_strServer, Server());
        EXPECT_EQ(session.m_nUserType, c.nTypeSelection == 1 ? 1 : 0);
    }
}

TEST_F(LoginWndTest, TrickyCredentialsArriveIntactAsThreeFields)
{
    WriteDemoIni();
    // Space, ampersand, equals sign, plus and percent all have a meaning in a form body. Left
    // unescaped they would split a field or change its value, and the count of three fields would
    // no longer hold.
    const QString name = QStringLiteral("张 三&a=b");
    const QString password = QStringLiteral("p+w%d &=x");
    CLoginWnd wnd(m_session);
    Run(wnd, [&](CLoginWnd& w) {
        Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_USER)->setText(name);
        Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_PASSWORD)->setText(password);
        // Enter submits as the button would.
        QTest::keyClick(Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_PASSWORD), Qt::Key_Return);
        // The default reply is a refusal, so the window is still open after Enter.
        w.EndModalWithCode(2);
    });
    ASSERT_EQ(m_server.Requests().size(), 1u);
    // A form body writes a space as a plus sign, which QUrlQuery does not decode. Replacing it by
    // %20 first restores the spaces, while a typed plus, sent as %2B, is not touched.
    const QUrlQuery body(QString::fromUtf8(m_server.Requests()[0].m_body).replace(u'+', QStringLiteral("%20")));
    ASSERT_EQ(body.queryItems().size(), 3);
    EXPECT_EQ(body.queryItemValue("userName", QUrl::FullyDecoded), name);
    EXPECT_EQ(body.queryItemValue("userPass", QUrl::FullyDecoded), password);
}

TEST_F(LoginWndTest, SettingsButtonShowsItsMessageEveryTime)
{
    CLoginWnd wnd(m_session);
    Run(wnd, [&](CLoginWnd& w) {
        Ctrl<CSkinButton>(w, IDC_BTN_LOGIN_SETTING)->click();
        Ctrl<CSkinButton>(w, IDC_BTN_LOGIN_SETTING)->click();
        w.EndModalWithCode(2);
    });
    // Two equal entries show that the second click brings the message up again.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"IDC_BTN_LOGIN_SETTING", "IDC_BTN_LOGIN_SETTING"}));
}

// The user type is chosen with the arrow keys in its field, each key showing
// the chosen type's text there.
TEST_F(LoginWndTest, ArrowKeysChooseEachUserType)
{
    CLoginWnd wnd(m_session);
    std::vector<std::pair<int, QString>> seen;
    Run(wnd, [&](CLoginWnd& w) {
        auto* pType = Ctrl<CSkinComboBox>(w, IDC_CMB_LOGIN_USERTYPE);
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // test waits for that before it asks.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.GetSafeHwnd()));
        QTest::mouseClick(pType->Edit(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 6));
        QWidget* pFocus = QApplication::focusWidget();
        EXPECT_EQ(pFocus, pType->Edit());
        // The expectation above has already recorded the failure; this keeps the key presses below
        // from going to a null widget.
        if (!pFocus)
            pFocus = pType->Edit();
        // From type 0, Down goes to 1 and a second Down stays there, as 1 is the last entry. Up
        // returns to 0, Page Down jumps to 1 and Page Up back to 0.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
            QTest::keyClick(pFocus, key);
            // Index and text are recorded as a pair, so a selection that moves without its text,
            // or the reverse, shows up as a difference.
            seen.emplace_back(pType->GetCurSel(), pType->GetWindowText());
        }
        w.EndModalWithCode(2);
    });
    const QString user = QStringLiteral("普通用户"), admin = QStringLiteral("管理员");
    const std::vector<std::pair<int, QString>> expected = {{1, admin}, {1, admin}, {0, user}, {1, admin}, {0, user}};
    EXPECT_EQ(seen, expected);
}

// Without the mouse: Tab to the password, type it, Tab on to the user type
// (the check box and buttons are no tab stops), Down, Enter.
TEST_F(LoginWndTest, KeyboardOnlyLoginAsAdministratorSendsTypeOne)
{
    WriteDemoIni();
    m_reply = R"({"flag":true,"userid":1001,"username":"zs_gps","userpass":"gps123","role":[]})";
    CLoginWnd wnd(m_session);
    const int nEnd = Run(wnd, [&](CLoginWnd& w) {
        // ASSERT returns only from the function it stands in. Inside this inner lambda a failed
        // step skips the remaining steps but still reaches the code below that closes the window.
        [&] {
            auto* pPassword = Ctrl<CSkinEdit>(w, IDC_EDT_LOGIN_PASSWORD);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.GetSafeHwnd()));
            QWidget* pFocus = QApplication::focusWidget();
            ASSERT_NE(pFocus, nullptr);
            // Six presses at most, so a tab order that never reaches the password fails the next
            // check instead of looping for ever.
            for (int n = 0; n < 6 && pFocus != pPassword; ++n) {
                QTest::keyClick(pFocus, Qt::Key_Tab);
                pFocus = QApplication::focusWidget();
            }
            ASSERT_EQ(pFocus, pPassword);
            QTest::keyClicks(pFocus, "pw");
            QTest::keyClick(pFocus, Qt::Key_Tab);
            pFocus = QApplication::focusWidget();
            // Focus rests on the combo box's inner text field, not on the combo box itself.
            ASSERT_EQ(pFocus, Ctrl<CSkinComboBox>(w, IDC_CMB_LOGIN_USERTYPE)->Edit());
            QTest::keyClick(pFocus, Qt::Key_Down);
            // Enter submits from the user type field too.
            QTest::keyClick(pFocus, Qt::Key_Return);
        }();
        // A step that failed leaves the window open: close it.
        if (::testing::Test::HasFatalFailure())
            w.EndModalWithCode(2);
    });
    EXPECT_EQ(nEnd, 1);
    ASSERT_EQ(m_server.Requests().size(), 1u);
    const QUrlQuery body(QString::fromUtf8(m_server.Requests()[0].m_body));
    EXPECT_EQ(body.queryItemValue("type").toStdString(), "1");
    EXPECT_EQ(body.queryItemValue("userPass").toStdString(), "pw");
    EXPECT_EQ(m_session.m_nUserType, 1);
}

// Tab and Shift+Tab visit the window's tab stops in skin order and wrap
// around, past the user type's combo box in both directions. A combo box's
// text field stands for the combo box.
TEST_F(LoginWndTest, TabWalksEveryTabStopInOrderAndWraps)
{
    CLoginWnd wnd(m_session);
    std::vector<UINT> forward;
    std::vector<UINT> backward;
    Run(wnd, [&](CLoginWnd& w) {
        // Climbs from the focused widget to the first ancestor that carries a control id, so a
        // combo box's inner text field yields the id of its combo box. Reaching the window without
        // finding one gives 0, which matches no expected entry.
        auto idOf = [&w](QWidget* pWidget) -> UINT {
            for (QWidget* p = pWidget; p && p != w.GetSafeHwnd(); p = p->parentWidget())
                if (const QVariant id = p->property("UIWND_CTRLID"); id.isValid())
                    return id.toUInt();
            return 0;
        };
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.GetSafeHwnd()));
        // Starts from a fixed stop, whichever field the window focuses first.
        Ctrl<CSkinComboBox>(w, IDC_CMB_LOGIN_SERVERLIST)->Edit()->setFocus();
        // The stop is recorded before the key is pressed. Eight presses over four stops make two
        // full rounds and end on the server list again, which is why the backward list starts
        // there as well.
        for (int n = 0; n < 8; ++n) {
            forward.push_back(idOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (int n = 0; n < 8; ++n) {
            backward.push_back(idOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        w.EndModalWithCode(2);
    });
    const std::vector<UINT> expectedForward = {
        IDC_CMB_LOGIN_SERVERLIST, IDC_EDT_LOGIN_USER, IDC_EDT_LOGIN_PASSWORD, IDC_CMB_LOGIN_USERTYPE,
        IDC_CMB_LOGIN_SERVERLIST, IDC_EDT_LOGIN_USER, IDC_EDT_LOGIN_PASSWORD, IDC_CMB_LOGIN_USERTYPE};
    const std::vector<UINT> expectedBackward = {
        IDC_CMB_LOGIN_SERVERLIST, IDC_CMB_LOGIN_USERTYPE, IDC_EDT_LOGIN_PASSWORD, IDC_EDT_LOGIN_USER,
        IDC_CMB_LOGIN_SERVERLIST, IDC_CMB_LOGIN_USERTYPE, IDC_EDT_LOGIN_PASSWORD, IDC_EDT_LOGIN_USER};
    EXPECT_EQ(forward, expectedForward);
    EXPECT_EQ(backward, expectedBackward);
}

// A login by keyboard after one click into the server field: every field
// typed, a Tab round past the user type in each direction, the type chosen
// with Down, Enter. Exactly what was typed is posted, as an administrator.
TEST_F(LoginWndTest, KeyboardOnlyLoginWithTabRoundsPostsWhatWasTyped)
{
    m_reply = R"({"flag":true,"userid":1001,"username":"zs_gps","userpass":"gps123","role":[]})";
    // No Setting.ini is written, so the fields start empty and the post can reach the server only
    // through the address typed below.
    CLoginWnd wnd(m_session);
    const int nEnd = Run(wnd, [&](CLoginWnd& w) {
        // The focus widget is looked up anew for every key, so the keys follow the focus as Tab
        // moves it.
        auto key = [](Qt::Key eKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), eKey, modifiers);
        };
        auto type = [](const char* pszText) { QTest::keyClicks(QApplication::focusWidget(), pszText); };
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.GetSafeHwnd()));
            QTest::mouseClick(Ctrl<CSkinComboBox>(w, IDC_CMB_LOGIN_SERVERLIST)->Edit(), Qt::LeftButton);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            type(Server().c_str());
            key(Qt::Key_Tab);
            type("wangwu");
            key(Qt::Key_Tab);
            type("pw 1");
            key(Qt::Key_Tab);                         // the user type
            key(Qt::Key_Tab);                         // round to the server field
            key(Qt::Key_Backtab, Qt::ShiftModifier);  // back to the user type
            key(Qt::Key_Backtab, Qt::ShiftModifier);  // the password
            key(Qt::Key_Tab);                         // the user type
            key(Qt::Key_Down);
            key(Qt::Key_Return);
        }();
        if (::testing::Test::HasFatalFailure())
            w.EndModalWithCode(2);
    });
    EXPECT_EQ(nEnd, 1);
    ASSERT_EQ(m_server.Requests().size(), 1u);
    // Comparing the whole body also fixes the field order and the space of "pw 1" sent as a plus.
    // A Tab or Backtab that left a character in a field would show here.
    EXPECT_EQ(m_server.Requests()[0].m_body, "userName=wangwu&userPass=pw+1&type=1");
    EXPECT_EQ(m_session.m_strServer, Server());
}

TEST_F(LoginWndTest, TheLoginWindowHasNoTaskBarEntryOfItsOwn)
{
    CLoginWnd wnd(m_session);
    // Starts as an ordinary window type, so the check passes only if the action has read the real
    // one.
    Qt::WindowType eType = Qt::Window;
    Run(wnd, [&](CLoginWnd& w) {
        eType = w.GetSafeHwnd()->windowType();
        w.EndModalWithCode(2);
    });
    EXPECT_EQ(eType, Qt::Tool);
}

// The position module after a login at a server that reads and answers in GBK:
// the tracking name of the reply must reach the tracking application as the
// bytes the server wrote.
#include "MainWndFixture.h"

#include "support/ControlById.h"
#include "support/FileBytes.h"

namespace {

class TrackingCodePageEndToEnd : public MainWndEndToEnd
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The tracking name differs from the login name, so that the address
        // shows which one it carries; 嘰 is 0x87 0x5C in GBK, a backslash
        // as its second byte.
        WriteBytes(AccountsPath().toStdString(),
                   R"({"accounts": [{"userName": "王五", "userPass": "密码123", "userType": 0, "userid": 1003,
                      "displayName": "王五", "trackName": "王五嘰", "trackPass": "定位789",
                      "role": [{"menuno": 100000, "menustate": 1}, {"menuno": 100600, "menustate": 1}]}]})");
        MainWndEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string strIni = ReadBytes(m_dir.filePath("Setting.ini").toStdString());
        const std::string strSection = "[Setting]\n";
        ASSERT_EQ(strIni.rfind(strSection, 0), 0u);
        strIni.insert(strSection.size(), "CodePage=936\n");
        WriteBytes(m_dir.filePath("Setting.ini").toStdString(), strIni);
    }

    QStringList ExtraServerArgs() const override { return {"--form-charset", "GBK", "--accounts", AccountsPath()}; }
    QString AccountsPath() const { return m_dir.filePath("accounts.json"); }

    // Logs in as an ordinary user through the login window that the main
    // window's creation runs; a login that fails leaves the window with
    // Escape, so the creation fails and the error text is given, rather than
    // the test waiting on the window.
    QString LogInAndCreate(const QString& strUser, const QString& strPassword)
    {
        QString strError;
        QTimer::singleShot(0, [&] {
            QWidget* pLogin = QApplication::activeModalWidget();
            ASSERT_NE(pLogin, nullptr);
            auto find = [pLogin](UINT nID) { return ControlById(pLogin, nID); };
            static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_USER))->setText(strUser);
            static_cast<CSkinEdit*>(find(IDC_EDT_LOGIN_PASSWORD))->setText(strPassword);
            static_cast<CSkinButton*>(find(IDC_BTN_LOGIN_SUBMIT))->click();
            // The post and the reply are done when the click returns; an
            // accepted login has ended the run, any other outcome shows its
            // text and leaves the window open.
            if (auto* pErrorText = qobject_cast<CSkinStatic*>(find(IDC_STA_LOGIN_ERROR)))
                strError = pErrorText->Text();
            if (!strError.isEmpty())
                QTest::keyClick(pLogin, Qt::Key_Escape);
        });
        AfxSetMainWnd(&m_wnd);
        if (m_wnd.CreateSkinWindow(128, 0x820B0000u, nullptr))
            m_wnd.ShowWindow(SW_SHOWMAXIMIZED);
        return strError;
    }
};

TEST_F(TrackingCodePageEndToEnd, PositionModuleCarriesTheReplysGbkName)
{
    const QString strError = LogInAndCreate(QStringLiteral("王五"), QStringLiteral("密码123"));
    ASSERT_TRUE(m_wnd.IsWindow()) << "the login failed: " << strError.toStdString();
    EXPECT_EQ(m_wnd.m_strUserName, "王五嘰");

    Button(IDC_RAD_MENU_WEIZHI)->click();
    // 王五嘰 and 定位789 as the server wrote them, percent-encoded.
    EXPECT_NE(m_wnd.m_strUrl.find("?uName=%CD%F5%CE%E5%87%5C&uPass=%B6%A8%CE%BB789&uType=100&"), std::string::npos)
        << m_wnd.m_strUrl;
    // The tracking application, reading GBK, knows the name and the password.
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) {
        return l["site"] == "tracking" && l["path"] == "/trakora/trakweb/jsp/AutomaticLogin.jsp"
               && Query(l, "uName") == QStringLiteral("王五嘰") && l["status"].toInt() == 200;
    }));
    EXPECT_TRUE(m_wnd.m_pMonitorWnd->GetSafeHwnd()->isVisible());
}

}  // namespace

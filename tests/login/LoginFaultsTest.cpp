// The login window against servers that misbehave: for each fault the post
// ends within its bounds with the failure the window shows, the window keeps
// repainting while it waits and is usable after, and the process's memory
// stays bounded. The figures (time to failure, growth of the peak resident
// memory) are printed for the record; they are not asserted.

#include "support/HttpTestServer.h"

#include "app/SessionRecord.h"
#include "login/LoginWnd.h"
#include "net/PostForm.h"
#include "platform/DataProtection.h"
#include "platform/ExeDirectory.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/resource.h>

namespace {

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

CHttpTestAnswer json(QByteArray body)
{
    return HttpReply(200, {{"Content-Type", "application/json; charset=utf-8"}}, std::move(body));
}

CHttpTestAnswer redirect(int nStatus, QByteArray location)
{
    return HttpReply(nStatus, {{"Location", std::move(location)}}, {});
}

enum class ETarget { LoginPage, Other };

struct CFault
{
    const char* m_pszName;
    std::function<CHttpTestAnswer(const CHttpSeenRequest&, quint16 nOtherPort)> m_answer;
    QString m_strShown;  // the window's error text after the post
};

class LoginFaults : public ::testing::TestWithParam<CFault>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        SetProtectionKeyDirectory(m_dir.filePath("keys").toStdString());
        ASSERT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"), 0);
        ASSERT_TRUE(m_server.Listen());
        ASSERT_TRUE(m_other.Listen());
        SetMessageBoxHook([](const std::string&, UINT) { return IDOK; });
        // Short bounds for silence and the whole exchange so that the silent
        // cases end quickly; sizes and the connect time-out stay the login's.
        m_defaults = LoginPostLimits();
        CPostLimits limits = m_defaults;
        limits.m_nHeadTimeoutMs = 1500;
        limits.m_nIdleTimeoutMs = 1500;
        limits.m_nTransferTimeoutMs = 4000;
        SetLoginPostLimits(limits);
        std::ofstream(m_dir.filePath("Setting.ini").toStdString(), std::ios::binary)
            << "[Setting]\r\nServer=127.0.0.1:" << m_server.Port()
            << "\r\nUserName=zhangsan\r\n[URL]\r\nlogin=/tms/login.do\r\n";
    }
    void TearDown() override
    {
        SetLoginPostLimits(m_defaults);
        SetMessageBoxHook({});
        ReleaseSkin();
        SetProtectionKeyDirectory("");
        SetExeDirectoryOverride("");
    }

    QTemporaryDir m_dir;
    CPostLimits m_defaults;
    CHttpTestServer m_server{
        [this](const CHttpSeenRequest& request) { return GetParam().m_answer(request, m_other.Port()); }};
    CHttpTestServer m_other{[](const CHttpSeenRequest&) { return json(R"({"flag":true,"msg":""})"); }};
};

void PrintTo(const CFault& fault, std::ostream* pOut)
{
    *pOut << fault.m_pszName;
}

// Counts the paints of a widget.
class CPaintCounter : public QObject
{
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return QObject::eventFilter(pObject, pEvent);
    }
};

TEST_P(LoginFaults, PostEndsInItsBoundsWithTheFailureShown)
{
    CSessionRecord session;
    CLoginWnd wnd(session);
    qint64 nPostMs = 0;
    long nPeakGrowthKb = 0;
    int nPaintsDuringPost = 0;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* pWindow = wnd.GetSafeHwnd();
        CPaintCounter counter;
        pWindow->installEventFilter(&counter);
        // Something on screen changes while the post waits: the window must
        // keep drawing it.
        QTimer repaint;
        QObject::connect(&repaint, &QTimer::timeout, pWindow, [pWindow] { pWindow->update(); });
        repaint.start(50);
        const long nPeakBefore = peakResidentKb();
        QElapsedTimer clock;
        clock.start();
        qobject_cast<CSkinButton*>(wnd.GetDlgItem(IDC_BTN_LOGIN_SUBMIT))->click();
        nPostMs = clock.elapsed();
        nPeakGrowthKb = peakResidentKb() - nPeakBefore;
        nPaintsDuringPost = counter.m_nPaints;
        repaint.stop();
        pWindow->removeEventFilter(&counter);
        shown = qobject_cast<CSkinStatic*>(wnd.GetDlgItem(IDC_STA_LOGIN_ERROR))->Text();
        // Still usable: Escape ends its run as usual.
        QTest::keyClick(pWindow, Qt::Key_Escape);
    });
    EXPECT_EQ(wnd.RunModal(), 2);

    EXPECT_EQ(shown, GetParam().m_strShown);
    EXPECT_EQ(session.m_strServer, "");  // not logged in
    EXPECT_EQ(m_other.Requests().size(), 0u);
    // The bounds of a post once connected: the head, then the whole exchange.
    EXPECT_LT(nPostMs, LoginPostLimits().m_nTransferTimeoutMs + 2000);
    if (nPostMs > 500) {
        EXPECT_GT(nPaintsDuringPost, 0);
    }
    std::printf("[ figures  ] %-26s failed after %6lld ms, peak resident memory grew %6ld KiB, %d paints\n",
                GetParam().m_pszName, static_cast<long long>(nPostMs), nPeakGrowthKb, nPaintsDuringPost);
    RecordProperty("post_ms", static_cast<int>(nPostMs));
    RecordProperty("peak_growth_kib", static_cast<int>(nPeakGrowthKb));
}

const QString kFailed = QStringLiteral("登陆失败");

QByteArray nestedArrays(int nDepth)
{
    return QByteArray(nDepth, '[') + QByteArray(nDepth, ']');
}

INSTANTIATE_TEST_SUITE_P(
    Servers, LoginFaults,
    ::testing::Values(
        CFault{"Body50MBWithLength",
               [](const CHttpSeenRequest&, quint16) {
                   return HttpStream("HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n", QByteArray(65536, 'x'));
               },
               kFailed},
        CFault{"Body50MBWithoutLength",
               [](const CHttpSeenRequest&, quint16) {
                   return HttpStream("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", QByteArray(65536, 'x'));
               },
               kFailed},
        CFault{"ChunkedBodyNeverEnds",
               [](const CHttpSeenRequest&, quint16) {
                   return HttpStream("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                                     "10000\r\n" + QByteArray(65536, 'x') + "\r\n");
               },
               kFailed},
        CFault{"NestedArrays100000", [](const CHttpSeenRequest&, quint16) { return json(nestedArrays(100000)); },
               kFailed},
        // Bytes that are no text in the charset the reply names make no usable
        // reply: the window's own failure text, never replacement characters.
        CFault{"InvalidUtf8InMsg",
               [](const CHttpSeenRequest&, quint16) { return json("{\"flag\":false,\"msg\":\"\xff\xfe\xc3(\x80\"}"); },
               kFailed},
        CFault{"RedirectLoop",
               [](const CHttpSeenRequest& request, quint16) {
                   return redirect(307, request.m_target == "/tms/login.do" ? "/tms/again.do" : "/tms/login.do");
               },
               kFailed},
        CFault{"RedirectToAnotherHostAndPort",
               [](const CHttpSeenRequest&, quint16 nOtherPort) {
                   return redirect(307, "http://localhost:" + QByteArray::number(nOtherPort) + "/tms/login.do");
               },
               kFailed},
        CFault{"ResetRightAfterHead",
               [](const CHttpSeenRequest&, quint16) {
                   return HttpRaw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", CHttpTestAnswer::Reset);
               },
               kFailed},
        CFault{"AcceptsAndNeverAnswers",
               [](const CHttpSeenRequest&, quint16) { return HttpRaw("", CHttpTestAnswer::Silence); }, kFailed}),
    [](const auto& info) { return info.param.m_pszName; });

}  // namespace

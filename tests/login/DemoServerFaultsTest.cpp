#include "support/HttpDemoServer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// The demo server's aids for trying how the client rides out a server in
// trouble: sessions kept across a restart, pages that fail on purpose.

namespace {

const char* const kModulePath = "/tms/module/xinxiluru.do";
const char* const kTrackingPath = "/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=zs_gps&uPass=gps123&uType=100&7";

struct CAnswer
{
    int m_nStatus = 0;
    QByteArray m_cookie;  // "TMSSESSION=…" from Set-Cookie, if any
};

// One request, with the cookie given (if any), as a browser would send it.
CAnswer request(const std::string& strUrl, const QByteArray& cookie = {}, const QByteArray& form = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(strUrl)));
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    std::unique_ptr<QNetworkReply> pReply(form.isEmpty() ? manager.get(request) : manager.post(request, form));
    QSignalSpy finished(pReply.get(), &QNetworkReply::finished);
    if (!pReply->isFinished())
        finished.wait(10000);
    CAnswer answer;
    answer.m_nStatus = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.m_cookie = pReply->rawHeader("Set-Cookie").split(';').first();
    return answer;
}

QByteArray logIn(const CHttpDemoServer& server)
{
    return request(server.Url("/tms/login.do"), {}, "userName=zhangsan&userPass=demo123&type=-1").m_cookie;
}

}  // namespace

TEST(DemoServerSessions, ASessionsFileKeepsTheSessionsAcrossARestart)
{
    QTemporaryDir dir;
    const QString strSessions = dir.filePath("sessions");
    CHttpDemoServer first;
    ASSERT_TRUE(first.Start(TARVIK_DEMO_SERVER, {"--sessions", strSessions})) << first.Messages().toStdString();
    const QByteArray cookie = logIn(first);
    ASSERT_TRUE(cookie.startsWith("TMSSESSION=")) << cookie.toStdString();
    EXPECT_EQ(request(first.Url(kModulePath), cookie).m_nStatus, 200);
    ASSERT_TRUE(first.Stop());

    CHttpDemoServer kept;
    ASSERT_TRUE(kept.Start(TARVIK_DEMO_SERVER, {"--sessions", strSessions})) << kept.Messages().toStdString();
    EXPECT_EQ(request(kept.Url(kModulePath), cookie).m_nStatus, 200);
    EXPECT_EQ(request(kept.Url(kModulePath)).m_nStatus, 403);
    // A session opened now joins the kept one in the file.
    const QByteArray second = logIn(kept);
    ASSERT_TRUE(kept.Stop());

    CHttpDemoServer forgetful;
    ASSERT_TRUE(forgetful.Start(TARVIK_DEMO_SERVER)) << forgetful.Messages().toStdString();
    EXPECT_EQ(request(forgetful.Url(kModulePath), cookie).m_nStatus, 403);
    ASSERT_TRUE(forgetful.Stop());

    CHttpDemoServer again;
    ASSERT_TRUE(again.Start(TARVIK_DEMO_SERVER, {"--sessions", strSessions})) << again.Messages().toStdString();
    EXPECT_EQ(request(again.Url(kModulePath), cookie).m_nStatus, 200);
    EXPECT_EQ(request(again.Url(kModulePath), second).m_nStatus, 200);
}

TEST(DemoServerSessions, ABrokenSessionsFileIsRefusedAtStart)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("sessions"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a session\n");
    file.close();
    CHttpDemoServer server;
    EXPECT_FALSE(server.Start(TARVIK_DEMO_SERVER, {"--sessions", file.fileName()}));
    EXPECT_TRUE(server.Messages().contains("sessions file")) << server.Messages().toStdString();
}

namespace {

// What the fault file says, and what the next module pages and tracking
// pages answer.
struct CFaultCase
{
    const char* m_szName;
    QByteArray m_text;
    std::vector<int> m_statuses;  // of the requests after the file was written, in turn
    bool m_bTracking;             // the tracking page's requests rather than a module page's
};

void PrintTo(const CFaultCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

const CFaultCase kFaultCases[] = {
    {"Empty", "", {200, 200}, false},
    {"ServerErrorForTwo", "500 2\n", {500, 500, 200, 200}, false},
    {"NotFoundUntilChanged", "404", {404, 404, 404}, false},
    {"NoStatus", "hello", {200}, false},
    {"StatusOutOfRange", "302", {200}, false},
    {"TrackingServerErrorForOne", "503 1", {503, 200}, true},
};

class DemoServerFaults : public ::testing::TestWithParam<CFaultCase>
{};

}  // namespace

TEST_P(DemoServerFaults, PagesAnswerWhatTheFaultFileSays)
{
    const CFaultCase& row = GetParam();
    QTemporaryDir dir;
    const QString strFaults = dir.filePath("faults");
    CHttpDemoServer server;
    ASSERT_TRUE(server.Start(TARVIK_DEMO_SERVER, {"--fault-file", strFaults})) << server.Messages().toStdString();
    const QByteArray cookie = logIn(server);
    QFile file(strFaults);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(row.m_text);
    file.close();
    std::vector<int> statuses;
    for (std::size_t i = 0; i < row.m_statuses.size(); ++i)
        statuses.push_back(row.m_bTracking ? request(server.TrackUrl(kTrackingPath)).m_nStatus
                                           : request(server.Url(kModulePath), cookie).m_nStatus);
    EXPECT_EQ(statuses, row.m_statuses);
    // The login is no module page: it never fails on purpose.
    EXPECT_TRUE(logIn(server).startsWith("TMSSESSION="));
}

INSTANTIATE_TEST_SUITE_P(Texts, DemoServerFaults, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<CFaultCase>& info) { return info.param.m_szName; });

/*
 * Sends a real web view to a local test server that answers with error statuses or drops the
 * connection, and checks the failure record the view hands to its error handler. The fixture
 * collects the records in a vector; the test waits for the first one, lets loading end, and then
 * compares it with the table row. Failures of the page itself, of a frame inside it and of a form
 * post are told apart by the record's fields.
 */
#include "browser/WebEngineView.h"
#include "browser/WebPage.h"
#include "support/HttpTestServer.h"

#include <QTest>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// What a view tells its host of a failed navigation: the record that the
// host's rules read to tell a failure that may pass from one that will not.

namespace {

struct CFailureCase
{
    const char* m_szName;
    const char* m_szTarget;         // what the view is sent to, on the test server
    // Differs from m_szTarget when a frame's server answers with an error: the view goes to
    // /with-frame?status500, but the record names /status500, the address that failed.
    std::string m_strFailedTarget;  // the address the record names, on the test server
    // Zero where the record carries no HTTP status, as when the connection is dropped.
    int m_nHttpStatus;
    bool m_bNetError;  // the record carries an engine network error
    bool m_bMainFrame;
};

void PrintTo(const CFailureCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

const CFailureCase kFailureCases[] = {
    {"PageServerError", "/status500", "/status500", 500, false, true},
    {"PageNotFound", "/status404", "/status404", 404, false, true},
    {"PageForbidden", "/status403", "/status403", 403, false, true},
    {"PageDropped", "/drop", "/drop", 0, true, true},
    {"FrameServerError", "/with-frame?status500", "/status500", 500, false, false},
    // The engine's own error page in the frame: no reason, the page's address.
    {"FrameDropped", "/with-frame?drop", "/with-frame?drop", 0, false, false},
};

class NavigateFailure : public ::testing::TestWithParam<CFailureCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Listen());
        m_parent.resize(400, 300);
        m_view.Widget()->setGeometry(0, 0, 400, 300);
        m_view.SetNavigateErrorHandler([this](const CNavigateFailure& failure) { m_failures.push_back(failure); });
        m_parent.show();
    }

    CHttpTestServer m_server{[](const CHttpSeenRequest& request) {
        const CHttpHeaderList html{{"Content-Type", "text/html; charset=utf-8"}};
        const QByteArray target = request.m_target;
        // The 12 characters of "/with-frame?" are cut off and the rest becomes the frame's
        // address, so /with-frame?drop yields a good page whose iframe asks for /drop.
        if (target.startsWith("/with-frame?"))
            return HttpReply(200, html,
                             "<html><body>page<iframe src='/" + target.mid(12) + "'></iframe></body></html>");
        // The status is read from the address itself: past the 7 characters of "/status",
        // /status404 leaves 404.
        if (target.startsWith("/status"))
            return HttpReply(target.mid(7).toInt(), html, "<html><body>the server's page</body></html>");
        if (target == "/drop") {
            CHttpTestAnswer drop;
            drop.m_kind = CHttpTestAnswer::Close;
            return drop;
        }
        return HttpReply(404, {}, {});
    }};
    QWidget m_parent;
    // Declared after m_parent because members are built in that order and the view needs its
    // parent widget to exist.
    CWebEngineView m_view{&m_parent};
    std::vector<CNavigateFailure> m_failures;
};

}  // namespace

TEST_P(NavigateFailure, TheRecordTellsWhatFailedAndHow)
{
    const CFailureCase& row = GetParam();
    m_view.Navigate2(m_server.Url(row.m_szTarget));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_failures.empty(); }, 20000));
    // A second sign of the same failure is not told.
    (void)QTest::qWaitFor([&] { return !m_view.Page()->isLoading(); }, 20000);
    // Counted only after the wait for loading to end, so a duplicate record arriving by then is
    // caught. The assertion also guards the index on the next line.
    ASSERT_EQ(m_failures.size(), 1u);
    const CNavigateFailure& failure = m_failures[0];
    EXPECT_EQ(failure.strUrl, m_server.Url(row.m_strFailedTarget));
    EXPECT_EQ(failure.nHttpStatus, row.m_nHttpStatus);
    // Engine network errors are negative, so the sign alone is compared and the row need not fix
    // the exact code.
    EXPECT_EQ(failure.nNetError < 0, row.m_bNetError) << failure.nNetError;
    EXPECT_EQ(failure.bMainFrame, row.m_bMainFrame);
    EXPECT_FALSE(failure.bFormSubmission);
    EXPECT_FALSE(failure.bRendererGone);
}

INSTANTIATE_TEST_SUITE_P(Answers, NavigateFailure, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<CFailureCase>& info) { return info.param.m_szName; });

TEST(NavigateFailureOfAForm, AFormsFailedPostIsMarked)
{
    // The GET of /form succeeds and its onload handler submits at once, so the first failure is
    // the POST to /save, answered with 500. No user input is needed, and the record must name
    // /save rather than the page that held the form.
    CHttpTestServer server([](const CHttpSeenRequest& request) {
        const CHttpHeaderList html{{"Content-Type", "text/html; charset=utf-8"}};
        if (request.m_method == "POST")
            return HttpReply(500, html, "<html><body>down</body></html>");
        return HttpReply(200, html,
                         "<html><body onload='document.forms[0].submit()'><form method='post' action='/save'>"
                         "<input name='a' value='1'></form></body></html>");
    });
    ASSERT_TRUE(server.Listen());
    QWidget parent;
    CWebEngineView view(&parent);
    std::vector<CNavigateFailure> failures;
    view.SetNavigateErrorHandler([&](const CNavigateFailure& failure) { failures.push_back(failure); });
    parent.show();
    view.Navigate2(server.Url("/form"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.empty(); }, 20000));
    EXPECT_EQ(failures[0].strUrl, server.Url("/save"));
    EXPECT_EQ(failures[0].nHttpStatus, 500);
    EXPECT_TRUE(failures[0].bFormSubmission);
}

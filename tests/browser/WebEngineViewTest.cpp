#include "browser/WebEngineView.h"
#include "browser/FindBar.h"
#include "support/HttpTestServer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct CHostedView
{
    QWidget parent;
    CWebEngineView view{&parent};
    std::vector<std::string> errors;

    CHostedView()
    {
        parent.resize(400, 300);
        view.Widget()->setGeometry(0, 0, 400, 300);
        view.SetNavigateErrorHandler([this](const CNavigateFailure& failure) { errors.push_back(failure.strUrl); });
        parent.show();
    }

    bool Load(const std::string& url)
    {
        QSignalSpy finished(view.View(), &QWebEngineView::loadFinished);
        view.Navigate2(url);
        return finished.wait(20000);
    }
};

}  // namespace

TEST(WebEngineView, ReportsAFailedNavigationAndNotASuccessfulOne)
{
    QTemporaryDir dir;
    const std::string page = dir.filePath("page.htm").toStdString();
    std::ofstream(page) << "<html><body>ok</body></html>";

    CHostedView hosted;
    ASSERT_TRUE(hosted.Load(page));  // a local path, as the error page is given
    EXPECT_TRUE(hosted.errors.empty());

    // Port 9 on the loopback refuses the connection.
    ASSERT_TRUE(hosted.Load("http://127.0.0.1:9/module.jsp"));
    ASSERT_EQ(hosted.errors.size(), 1u);
    EXPECT_EQ(hosted.errors[0], "http://127.0.0.1:9/module.jsp");
}

TEST(WebEngineView, AViewThatReportsErrorsOffersNoInspectEntry)
{
    // Such a view follows its frames through a hidden tools page, which would
    // bring an Inspect entry that opens nothing.
    QTemporaryDir dir;
    const std::string page = dir.filePath("page.htm").toStdString();
    std::ofstream(page) << "<html><body>ok</body></html>";
    CHostedView hosted;
    ASSERT_TRUE(hosted.Load(page));

    // The page takes clicks once its renderer shows it; until then a click is
    // lost, so it is repeated.
    QMenu* pMenu = nullptr;
    auto shownMenu = [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pFound = qobject_cast<QMenu*>(pWidget); pFound && pFound->isVisible())
                pMenu = pFound;
        return pMenu != nullptr;
    };
    for (int nTry = 0; nTry < 10; ++nTry) {
        QWidget* pInput = hosted.view.View()->focusProxy();
        QTest::mousePress(pInput, Qt::RightButton, {}, QPoint(200, 150));
        QTest::mouseRelease(pInput, Qt::RightButton, {}, QPoint(200, 150));
        if (QTest::qWaitFor(shownMenu, 2000))
            break;
    }
    ASSERT_TRUE(pMenu);
    QStringList visible;
    for (QAction* pAction : pMenu->actions())
        if (pAction->isVisible() && !pAction->isSeparator())
            visible << pAction->text();
    EXPECT_TRUE(visible.contains(hosted.view.View()->page()->action(QWebEnginePage::Reload)->text()))
        << visible.join(", ").toStdString();
    EXPECT_FALSE(visible.contains(hosted.view.View()->page()->action(QWebEnginePage::InspectElement)->text()))
        << visible.join(", ").toStdString();
    pMenu->close();
}

TEST(WebEngineView, NavigateTextTurnsLocalPathsIntoFileUrls)
{
    EXPECT_EQ(UrlFromNavigateText("/opt/app/error.htm"), QUrl("file:///opt/app/error.htm"));
    EXPECT_EQ(UrlFromNavigateText("http://host:8080/a?b=c"), QUrl("http://host:8080/a?b=c"));
}

TEST(WebEngineView, ARendererStartedAheadRequestsNothingAndServesTheFirstPage)
{
    CHttpTestServer server([](const CHttpSeenRequest&) {
        CHttpTestAnswer answer;
        answer.m_body = "<html><body>module</body></html>";
        return answer;
    });
    ASSERT_TRUE(server.Listen());
    // Hidden, as the main window's browser control waits behind the login.
    QWidget parent;
    parent.resize(400, 300);
    CWebEngineView view(&parent);
    QWebEnginePage* pPage = view.View()->page();
    QTest::qWait(200);
    EXPECT_EQ(pPage->renderProcessPid(), 0) << "a hidden view starts no renderer of its own accord";

    view.StartRenderer();
    ASSERT_TRUE(QTest::qWaitFor([pPage] { return pPage->renderProcessPid() > 0; }, 20000)) << "no renderer started";
    const qint64 nRenderer = pPage->renderProcessPid();
    EXPECT_TRUE(server.Requests().empty());

    // The first page is shown by the renderer already running.
    QSignalSpy finished(view.View(), &QWebEngineView::loadFinished);
    view.Navigate2(server.Url("/tms/module/page.do"));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(pPage->renderProcessPid(), nRenderer);
}

// Blank leaves nothing of the page before: not its address, title, history or
// search, and no failure of the load it stops. A page whose script never
// returns keeps its renderer from ever showing the empty page: the view is
// hidden then, and shows again, with a history of one page, when a page it is
// sent to afterwards lands (in a renderer of its own, on another site).
TEST(WebEngineView, BlankLeavesNothingOfThePageBefore)
{
    struct Row
    {
        const char* pszName;
        const char* pszBody;
        bool bHangs;
    };
    const Row rows[] = {
        {"a page shown", "<html><head><title>zhangsan's tasks</title></head><body>tasks</body></html>", false},
        {"a page whose script never returns",
         "<html><head><title>zhangsan's map</title></head>"
         "<body onload='setTimeout(function () { document.title = \"zhangsan hangs\"; for (;;) {} }, 0)'>map"
         "</body></html>",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CHttpTestServer server([&row](const CHttpSeenRequest& request) {
            CHttpTestAnswer answer;
            answer.m_headers = {{"Content-Type", "text/html"}};
            answer.m_body = request.m_target == "/next.do" ? "<html><body>next</body></html>" : row.pszBody;
            return answer;
        });
        ASSERT_TRUE(server.Listen());
        CHostedView hosted;
        QWebEngineView* pView = hosted.view.View();
        ASSERT_TRUE(hosted.Load(server.Url("/page.do")));
        ASSERT_EQ(pView->title().left(8), "zhangsan");
        // The blank must meet a renderer already caught in the script, not
        // one that has yet to start it.
        if (row.bHangs) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return pView->title() == "zhangsan hangs"; }, 20000));
        }
        hosted.view.FindBar()->Open();
        QTest::keyClicks(hosted.view.FindBar()->Field(), "zhangsan");

        hosted.view.Blank();
        EXPECT_FALSE(hosted.view.FindBar()->isVisible());
        EXPECT_TRUE(hosted.view.FindBar()->Field()->text().isEmpty());
        EXPECT_TRUE(hosted.errors.empty());
        if (!row.bHangs) {
            EXPECT_TRUE(pView->isVisible());
            EXPECT_EQ(pView->url(), QUrl("about:blank"));
            EXPECT_FALSE(pView->title().contains("zhangsan")) << pView->title().toStdString();
            EXPECT_EQ(pView->history()->count(), 1);
            EXPECT_EQ(pView->history()->currentItem().url(), QUrl("about:blank"));
            continue;
        }
        EXPECT_FALSE(pView->isVisible());
        const QUrl next(QString::fromStdString("http://localhost:" + std::to_string(server.Port()) + "/next.do"));
        hosted.view.Navigate2(next.toString().toStdString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return pView->isVisible(); }, 20000));
        EXPECT_EQ(pView->history()->count(), 1);
        EXPECT_EQ(pView->history()->currentItem().url(), next);
    }
}

#include "browser/WebEngineView.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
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
        view.SetNavigateErrorHandler([this](const std::string& url) { errors.push_back(url); });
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

TEST(WebEngineView, NavigateTextTurnsLocalPathsIntoFileUrls)
{
    EXPECT_EQ(UrlFromNavigateText("/opt/app/error.htm"), QUrl("file:///opt/app/error.htm"));
    EXPECT_EQ(UrlFromNavigateText("http://host:8080/a?b=c"), QUrl("http://host:8080/a?b=c"));
}

#include "main/HtmlWndCtrl.h"
#include "browser/WebEngineView.h"
#include "platform/ExeDirectory.h"
#include "skin/windows/UIWnd.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The browser control in a plain window, with error.htm in a directory that
// stands in for the executable's.
class HtmlWndCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetExeDirectoryOverride(m_dir.path().toStdString());
        RegisterWebEngineViews();
        ASSERT_TRUE(QFile::copy(TARVIK_SOURCE_DIR "/browser/error.htm", m_dir.filePath("error.htm")));
        ASSERT_TRUE(m_parent.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        ASSERT_TRUE(m_ctrl.CreateChild(QRect(0, 0, 400, 300), &m_parent, 1027));
    }
    void TearDown() override { SetExeDirectoryOverride(""); }

    std::string Page(const char* name, const std::string& html)
    {
        const std::string path = m_dir.filePath(name).toStdString();
        std::ofstream(path) << html;
        return path;
    }
    QWebEngineView* View() { return m_ctrl.GetSafeHwnd()->findChild<QWebEngineView*>(); }
    bool ShowsErrorPage()
    {
        return QTest::qWaitFor(
            [&] { return QString::fromStdString(m_ctrl.CurrentUrl()).endsWith(QStringLiteral("/error.htm")); }, 20000);
    }

    QTemporaryDir m_dir;
    CUIWnd m_parent;
    CHtmlWndCtrl m_ctrl;
};

}  // namespace

TEST_F(HtmlWndCtrlTest, AFailedFrameReplacesTheWholePageWithTheErrorPage)
{
    const std::string page =
        Page("module.htm", "<html><body>module<iframe src='http://127.0.0.1:9/frame.jsp'></iframe></body></html>");
    m_ctrl.Navigate2(page);
    EXPECT_TRUE(ShowsErrorPage()) << m_ctrl.CurrentUrl();
}

TEST_F(HtmlWndCtrlTest, AFailedPageOpenedAgainShowsTheErrorPageAgain)
{
    for (int i = 0; i < 2; ++i) {
        m_ctrl.Navigate2("http://127.0.0.1:9/module.jsp");
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_ctrl.CurrentUrl() == "http://127.0.0.1:9/module.jsp"; }, 20000));
        EXPECT_TRUE(ShowsErrorPage()) << i;
    }
}

TEST_F(HtmlWndCtrlTest, APageWhoseFramesLoadStays)
{
    Page("frame.htm", "<html><body>frame</body></html>");
    const std::string page = Page("module.htm", "<html><body>module<iframe src='frame.htm'></iframe></body></html>");
    QSignalSpy finished(View(), &QWebEngineView::loadFinished);
    m_ctrl.Navigate2(page);
    // The page finishes loading after its frames.
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(QString::fromStdString(m_ctrl.CurrentUrl()).endsWith(QStringLiteral("/module.htm")));
}

TEST_F(HtmlWndCtrlTest, MissingErrorPageDoesNotLoop)
{
    QFile::remove(m_dir.filePath("error.htm"));
    QSignalSpy finished(View(), &QWebEngineView::loadFinished);
    m_ctrl.Navigate2("http://127.0.0.1:9/module.jsp");
    // The control asks for the error page once; its own failure starts nothing
    // more, so the view comes to rest on it.
    ASSERT_TRUE(ShowsErrorPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= 1; }, 20000));
    const int nLoads = finished.count();
    EXPECT_FALSE(finished.wait(1500));
    EXPECT_EQ(finished.count(), nLoads);
    EXPECT_LE(nLoads, 2);
}

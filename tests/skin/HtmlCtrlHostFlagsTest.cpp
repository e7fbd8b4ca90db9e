/*
 * Checks that the settings of an HTML control in the skin text reach the web view behind it. The
 * fixture installs a factory that hands out recording views, and each case then loads a skin,
 * creates the window and compares what was recorded. The views write into one record owned by the
 * fixture, which has to be reset between cases and must outlive the views.
 */
#include "SkinFixture.h"

#include "skin/controls/SkinHtmlCtrl.h"
#include "skin/controls/WebView.h"
#include "skin/windows/UIWnd.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view that records what its control asked of it.
struct CSeen
{
    // Tells a view that was given all-false flags from one whose SetHostFlags was never called.
    bool bFlagsSet = false;
    bool bNoBorder = false, bNoScrollBars = false, bNoContextMenu = false;
    std::vector<std::string> navigations;
};

class CRecordingView : public IWebView
{
public:
    // The widget is a member but also has a Qt parent, so the view must be destroyed before that
    // parent; otherwise the parent would delete a child that was not allocated on its own.
    CRecordingView(QWidget* pParent, CSeen& seen) : m_widget(pParent), m_seen(seen) {}
    QWidget* Widget() override { return &m_widget; }
    void Navigate2(const std::string& strUrl) override { m_seen.navigations.push_back(strUrl); }
    void SetHostFlags(const CHtmlHostFlags& flags) override
    {
        m_seen.bFlagsSet = true;
        m_seen.bNoBorder = flags.bNoBorder;
        m_seen.bNoScrollBars = flags.bNoScrollBars;
        m_seen.bNoContextMenu = flags.bNoContextMenu;
    }
    void SetNavigateErrorHandler(std::function<void(const CNavigateFailure&)>) override {}
    std::string CurrentUrl() const override { return {}; }
    void Blank() override {}

private:
    QWidget m_widget;
    CSeen& m_seen;
};

class CHtmlWnd : public CUIWnd
{
public:
    // Must equal the number given to IDW_HTML in the header text, since that ties this window to
    // its skin entry.
    void InitSkinWndID() override { m_nSkinWndID = 6000; }
};

class HtmlCtrlHostFlags : public CSkinFixture
{
protected:
    void SetUp() override
    {
        CSkinFixture::SetUp();
        // Has to be installed before CreateSkinWindow, after which the test expects the control to
        // have its view.
        SetWebViewFactory([this](QWidget* pParent) { return std::make_unique<CRecordingView>(pParent, m_seen); });
    }
    void TearDown() override
    {
        // Also covers a test that an ASSERT ended early, before its own DestroyWindow. The window
        // goes first, while the factory and the record still exist; the factory is then cleared
        // because its lambda captures this fixture.
        m_wnd.DestroyWindow();
        SetWebViewFactory({});
        CSkinFixture::TearDown();
    }
    // Declared before the window, so it is destroyed after it.
    CSeen m_seen;
    CHtmlWnd m_wnd;
};

}  // namespace

// Each property sets its own host flag and a false one clears it; a start page
// is navigated to right after creation.
TEST_F(HtmlCtrlHostFlags, EachPropertySetsItsFlag)
{
    struct Case
    {
        const char* props;
        bool bNoBorder, bNoScrollBars, bNoContextMenu;
        std::vector<std::string> navigations;
    };
    const Case cases[] = {
        {"", false, false, false, {}},
        {R"(<IsHideBorder Value="true"/>)", true, false, false, {}},
        {R"(<IsHideScrollBar Value="true"/>)", false, true, false, {}},
        {R"(<IsHideContextMenu Value="true"/>)", false, false, true, {}},
        {R"(<IsHideBorder Value="true"/><IsHideScrollBar Value="true"/><IsHideContextMenu Value="false"/>)",
         true,
         true,
         false,
         {}},
        {R"(<IsHideBorder Value="true"/><IsHideScrollBar Value="true"/><IsHideContextMenu Value="true"/>)"
         R"(<StartPage Value="http://127.0.0.1/start"/>)",
         true,
         true,
         true,
         {"http://127.0.0.1/start"}},
        {R"(<StartPage Value=""/>)", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        // Without this reset, navigations would pile up and bFlagsSet would stay true from the
        // case before.
        m_seen = {};
        PutHeader("#define IDW_HTML 6000\r\n#define IDC_HTML 6001\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_HTML"/><Rect Size="200,100" Location="0,0"/><Controls>)"
                         R"(<HTMLCTRL><ID Value="IDC_HTML"/><Rect Size="180,80" Location="10,10"/>)"
                         + std::string(c.props) + "</HTMLCTRL></Controls></Window>"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        auto* pHtml = qobject_cast<CSkinHtmlCtrl*>(m_wnd.GetDlgItem(6001));
        ASSERT_NE(pHtml, nullptr);
        ASSERT_NE(pHtml->View(), nullptr);
        EXPECT_TRUE(m_seen.bFlagsSet);
        EXPECT_EQ(m_seen.bNoBorder, c.bNoBorder);
        EXPECT_EQ(m_seen.bNoScrollBars, c.bNoScrollBars);
        EXPECT_EQ(m_seen.bNoContextMenu, c.bNoContextMenu);
        EXPECT_EQ(m_seen.navigations, c.navigations);
        // The view fills the control's 180 x 80 and sits at 0, 0, because a child's geometry is
        // relative to its parent; the control's own 10, 10 offset does not appear.
        EXPECT_EQ(pHtml->View()->Widget()->geometry(), QRect(0, 0, 180, 80));
        // The window is taken down before the skin is released, so the next case starts with a
        // fresh load.
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

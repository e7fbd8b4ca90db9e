#include "app/ClientApp.h"
#include "skin/MessageBox.h"
#include "skin/ResourceStore.h"
#include "skin/Skin.h"
#include "skin/UIWnd.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records message boxes instead of showing them.
class CClientAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](const std::string& text, UINT) {
            m_messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        SetCurrentResources(nullptr);
        AfxSetMainWnd(nullptr);
    }

    std::vector<std::string> m_messages;
};

// A main window whose creation handler fails, as it does when the login ends
// without success; it counts its destructions.
class CRefusingMainWnd : public CUIWnd
{
public:
    explicit CRefusingMainWnd(int& nDeleted) : m_nDeleted(nDeleted) {}
    ~CRefusingMainWnd() override { ++m_nDeleted; }

protected:
    static const MessageMap* GetThisMessageMap()
    {
        static constexpr MessageMapEntry entries[] = {MapCreate<&CRefusingMainWnd::OnCreate>()};
        static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    int OnCreate(CREATESTRUCT*) { return -1; }

private:
    int& m_nDeleted;
};

// A main window that opens without a login and notes, when it is deleted,
// whether the kit still held the skin.
class CPlainMainWnd : public CUIWnd
{
public:
    explicit CPlainMainWnd(std::vector<std::string>& log) : m_log(log) {}
    ~CPlainMainWnd() override { m_log.push_back(GetLoadedSkin() ? "deleted, skin loaded" : "deleted, skin released"); }
    void InitSkinWndID() override { m_nSkinWndID = 1000; }

private:
    std::vector<std::string>& m_log;
};

}  // namespace

TEST_F(CClientAppTest, MissingSkinShowsTheMessageOnceAndCreatesNoWindow)
{
    CMemoryResourceStore empty;
    SetCurrentResources(&empty);
    int nMade = 0;
    CClientApp app([&]() -> CUIWnd* {
        ++nMade;
        return nullptr;
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(nMade, 0);
    EXPECT_EQ(app.m_pMainUIWnd, nullptr);
    EXPECT_EQ(m_messages, std::vector<std::string>{"Failed to set the ui path or the ui path isn't exist!"});
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(CClientAppTest, FailedMainWindowCreationExitsSilentlyAndDeletesTheObjectOnce)
{
    int nDeleted = 0;
    CClientApp app([&] { return new CRefusingMainWnd(nDeleted); });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(m_messages.empty());
    ASSERT_NE(app.m_pMainUIWnd, nullptr);
    EXPECT_FALSE(app.m_pMainUIWnd->IsWindow());
    EXPECT_EQ(nDeleted, 0);  // the object outlives its failed window until exit
    app.ExitInstance();
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(app.m_pMainUIWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(CClientAppTest, ClosingTheMainWindowDeletesItAndThenReleasesTheKit)
{
    std::vector<std::string> log;
    CClientApp app([&] { return new CPlainMainWnd(log); });
    ASSERT_TRUE(app.InitInstance());
    CUIWnd* pWnd = app.m_pMainUIWnd;
    EXPECT_TRUE(pWnd->GetSafeHwnd()->isVisible());
    EXPECT_EQ(pWnd->GetClientRect().size(), pWnd->GetSafeHwnd()->screen()->availableGeometry().size());

    pWnd->SendMessage(WM_CLOSE);
    EXPECT_FALSE(pWnd->IsWindow());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_TRUE(log.empty());  // the object outlives its window until exit
    app.ExitInstance();
    EXPECT_EQ(log, std::vector<std::string>{"deleted, skin loaded"});
    EXPECT_EQ(GetLoadedSkin(), nullptr);
}

#include "app/ClientApp.h"
#include "skin/document/ResourceStore.h"
#include "skin/document/Skin.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIWnd.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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

// The process ends with what the message loop returned: 0 when the main window
// closed it, another code when something asked the loop to exit with one.
TEST_F(CClientAppTest, RunReturnsWhatTheMessageLoopReturned)
{
    struct Case
    {
        const char* name;
        std::function<void(CUIWnd&)> end;
        int nExpected;
    };
    const Case cases[] = {
        {"main window closed", [](CUIWnd& wnd) { wnd.SendMessage(WM_CLOSE); }, 0},
        {"loop ended with a code", [](CUIWnd&) { QCoreApplication::exit(7); }, 7},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        CClientApp app([&] { return new CPlainMainWnd(log); });
        QTimer::singleShot(0, [&] { c.end(*app.m_pMainUIWnd); });
        EXPECT_EQ(app.Run(), c.nExpected) << c.name;
        EXPECT_EQ(log, std::vector<std::string>{"deleted, skin loaded"}) << c.name;
    }
}

// Every run seeds the generator anew: the first number differs from the
// library's unseeded sequence, and runs at the same moment in other processes,
// or in the same process a moment later, get other seeds.
TEST_F(CClientAppTest, StartSeedsTheRandomNumbersOfTheRun)
{
    std::srand(1);  // the library's start state
    const int nUnseeded = std::rand();
    std::vector<std::string> log;
    CClientApp app([&] { return new CPlainMainWnd(log); });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_NE(std::rand(), nUnseeded);
    app.m_pMainUIWnd->SendMessage(WM_CLOSE);
    app.ExitInstance();

    const std::int64_t nNow = 1765800000000;
    const unsigned seeds[] = {RandomSeed(nNow, 4242), RandomSeed(nNow, 4243), RandomSeed(nNow + 1, 4242),
                              RandomSeed(nNow + 1000, 4242)};
    for (std::size_t i = 0; i < std::size(seeds); ++i)
        for (std::size_t k = i + 1; k < std::size(seeds); ++k)
            EXPECT_NE(seeds[i], seeds[k]) << i << " and " << k;
}

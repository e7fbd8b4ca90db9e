/*
 * Runs skin windows through their life: command dispatch, creation, modal runs with their end
 * codes, and the main-window pointer. The probe window logs a word for each create, destroy, data
 * exchange or command 7 that reaches it, so comparing one vector proves both what ran and in which
 * order. Modal tests queue their action before calling RunModal, since that call returns only
 * after the run has ended.
 */
#include "skin/windows/UIWnd.h"
#include "skin/windows/DataExchange.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A window whose map binds creation, destruction and two commands, recording
// what reached it.
class CProbeWnd : public CUIWnd
{
public:
    std::vector<std::string> m_log;
    bool m_bFailCreate = false;
    bool m_bFailExchange = false;
    // Optional extra work for command 7. Left empty, it is skipped and the command only adds its
    // log entry.
    std::function<void(CProbeWnd&)> m_onCommand;

    // The dispatch test reads this number back after CreateSkinWindow, which shows that creation
    // calls the override.
    void InitSkinWndID() override { m_nSkinWndID = 4242; }

protected:
    static const MessageMap* GetThisMessageMap()
    {
        static constexpr MessageMapEntry entries[] = {
            MapCreate<&CProbeWnd::OnCreate>(),
            MapDestroy<&CProbeWnd::OnDestroy>(),
            MapCommand<7, &CProbeWnd::OnSeven>(),
            MapCommand<8, &CProbeWnd::OnEight>(),
        };
        // Naming the base table as parent lets messages without an entry here fall back to CUIWnd.
        // The map is static because its address is returned.
        static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

    void DoDataExchange(CDataExchange* pDX) override
    {
        m_log.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
        // The entry is logged before the failure, so a refused exchange still shows up in the log.
        if (m_bFailExchange)
            pDX->Fail();
    }

    int OnCreate(CREATESTRUCT* pcs)
    {
        // The base goes first, and its refusal is passed on unlogged: "create" in the log means
        // the base part succeeded.
        if (CUIWnd::OnCreate(pcs) == -1)
            return -1;
        m_log.push_back("create");
        return m_bFailCreate ? -1 : 0;
    }
    void OnDestroy()
    {
        m_log.push_back("destroy");
        CUIWnd::OnDestroy();
    }
    void OnSeven()
    {
        m_log.push_back("seven");
        if (m_onCommand)
            m_onCommand(*this);
    }
    // EndCodes expects RunModal to return -1 for this exception instead of letting it through.
    void OnEight() { throw std::runtime_error("handler failure"); }
};

// Runs `action` on the window once its modal loop is running.
int RunModalWith(CProbeWnd& wnd, std::function<void(CProbeWnd&)> action)
{
    // A zero timer waits for an event loop, so the action runs inside RunModal, when the window
    // already exists.
    QTimer::singleShot(0, [&wnd, action] { action(wnd); });
    return wnd.RunModal();
}

void Click(CProbeWnd& wnd, UINT nID)
{
    // The identifier travels in the low word and the notification code in the high word.
    // BN_CLICKED is 0, so a click on 7 sends 7, while code 1 for the same button would send
    // 0x10007.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED));
}

}  // namespace

TEST(UIWndMessageMap, DispatchesToTheClassTableAndFallsBackToTheBase)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    EXPECT_EQ(wnd.m_nSkinWndID, 4242u);
    Click(wnd, 7);
    Click(wnd, 9);                                  // nobody handles 9: the default processing ignores it
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(7, 1));  // another notification code than a click
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"create", "seven"}));
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_log.back(), "destroy");
    EXPECT_FALSE(wnd.IsWindow());
}

TEST(UIWndCreation, FailingCreateHandlerLeavesNoWindow)
{
    CProbeWnd wnd;
    wnd.m_bFailCreate = true;
    EXPECT_FALSE(wnd.CreateSkinWindow(128, 0, nullptr));
    EXPECT_FALSE(wnd.IsWindow());
    // A refused creation still passes through the destroy handler, so that handler must cope with
    // a window that never came into use.
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"create", "destroy"}));
}

TEST(UIWndCreation, WindowWithoutSkinDescriptionHasTheDefaultSize)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    EXPECT_EQ(wnd.GetClientRect().size(), QSize(480, 320));
    // The style passed is 0, without WS_VISIBLE, so the window exists but stays hidden.
    EXPECT_FALSE(wnd.GetSafeHwnd()->isVisible());
}

TEST(UIWndModal, EndCodes)
{
    struct Case
    {
        const char* name;
        std::function<void(CProbeWnd&)> action;
        int nExpected;
    };
    // EndModal gives 1, the three ways of cancelling give 2, a throwing handler gives -1, and
    // EndModalWithCode returns its own argument.
    const Case cases[] = {
        {"EndModal", [](CProbeWnd& w) { w.EndModal(); }, 1},
        {"Escape", [](CProbeWnd& w) { QTest::keyClick(w.GetSafeHwnd(), Qt::Key_Escape); }, 2},
        {"system close", [](CProbeWnd& w) { w.SendMessage(WM_SYSCOMMAND, SC_CLOSE); }, 2},
        {"window manager close", [](CProbeWnd& w) { w.GetSafeHwnd()->close(); }, 2},
        {"throwing handler", [](CProbeWnd& w) { Click(w, 8); }, -1},
        {"close-box code", [](CProbeWnd& w) { w.EndModalWithCode(1038); }, 1038},
    };
    for (const Case& c : cases) {
        CProbeWnd wnd;
        EXPECT_EQ(RunModalWith(wnd, c.action), c.nExpected) << c.name;
        EXPECT_FALSE(wnd.IsWindow()) << c.name;
        EXPECT_EQ(wnd.m_log.back(), "destroy") << c.name;
    }
}

TEST(UIWndModal, LoadExchangeRunsBeforeShowingAndItsFailureEndsWithMinusOne)
{
    CProbeWnd wnd;
    wnd.m_bFailExchange = true;
    // No action is queued: the failing load ends the run by itself, and no "save" follows it.
    EXPECT_EQ(wnd.RunModal(), -1);
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"create", "load", "destroy"}));
}

TEST(UIWndModal, EndModalSavesFirstAndStaysOpenWhenSavingFails)
{
    CProbeWnd wnd;
    wnd.m_onCommand = [](CProbeWnd& w) {
        // The first EndModal logs "save" and is refused. With the flag cleared, the second logs
        // "save" again and ends the run with 1, hence two saves in the expected log.
        w.m_bFailExchange = true;
        w.EndModal();  // the save fails: the run goes on
        EXPECT_TRUE(w.IsRunningModal());
        w.m_bFailExchange = false;
        w.EndModal();
    };
    EXPECT_EQ(RunModalWith(wnd, [](CProbeWnd& w) { Click(w, 7); }), 1);
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"create", "load", "seven", "save", "save", "destroy"}));
}

TEST(UIWndModal, TitleIsUidialogAndOwnerIsBlockedDuringTheRun)
{
    CProbeWnd owner;
    ASSERT_TRUE(owner.CreateSkinWindow(128, WS_VISIBLE, nullptr));
    AfxSetMainWnd(&owner);
    CProbeWnd dialog;
    bool bBlocking = false;
    QString title;
    // The values are copied to locals during the run because the dialog has no window left once
    // RunModal returns.
    RunModalWith(dialog, [&](CProbeWnd& w) {
        bBlocking = QApplication::activeModalWidget() == w.GetSafeHwnd();
        title = w.GetSafeHwnd()->windowTitle();
        w.EndModal();
    });
    EXPECT_TRUE(bBlocking);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(owner.GetSafeHwnd()->isEnabled());
    EXPECT_EQ(title, QStringLiteral("UIDIALOG"));
    // The owner is a local object, so the global pointer is reset before it goes out of scope.
    AfxSetMainWnd(nullptr);
}

TEST(UIWndMainWindow, DestroyingTheMainWindowClearsThePointer)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    AfxSetMainWnd(&wnd);
    wnd.SendMessage(WM_CLOSE);
    EXPECT_FALSE(wnd.IsWindow());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

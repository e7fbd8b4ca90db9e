/*
 * Clicks skin buttons on a live window and checks both the effect on the window and the commands
 * its handlers receive. AddButton creates a button and also enters it in the window's layout; each
 * command handler then appends its identifier to m_handled, which gives the order of
 * notifications. The window must exist before a button is added, and the special close and
 * maximise types are set afterwards, before the first click.
 */
#include "skin/controls/SkinButton.h"
#include "skin/windows/UIWnd.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window with hand-made buttons, recording the clicks its command handlers see.
class CButtonsWnd : public CUIWnd
{
public:
    std::vector<UINT> m_handled;

    // Call it only on a created window, as the host widget is handed to the button. Buttons are 10
    // pixels wide and stand side by side, so the third one starts at x = 20. For radio buttons,
    // bIsGroup marks the first of a group.
    CSkinButton* AddButton(UINT nID, CSkinButton::EKind eKind, bool bIsGroup = false)
    {
        auto* pButton = new CSkinButton(this, GetSafeHwnd(), nID, eKind);
        pButton->setGeometry(10 * static_cast<int>(m_layout.size()), 0, 10, 10);
        CLayoutRecord rec;
        rec.pWidget = pButton;
        rec.nID = nID;
        rec.bRadio = eKind == CSkinButton::EKind::Radio;
        rec.bIsGroup = bIsGroup;
        m_layout.push_back(rec);
        // The layout is filled by hand, so this flag has to be set by hand too. Any Check button
        // sets it, whatever type it is given later.
        if (eKind == CSkinButton::EKind::Check)
            m_bHasMaximizeBox = true;
        return pButton;
    }

protected:
    static const MessageMap* GetThisMessageMap()
    {
        static constexpr MessageMapEntry entries[] = {
            MapCommand<1, &CButtonsWnd::On1>(), MapCommand<2, &CButtonsWnd::On2>(),
            MapCommand<3, &CButtonsWnd::On3>(), MapCommand<4, &CButtonsWnd::On4>(),
            MapCommand<5, &CButtonsWnd::On5>(), MapCommand<1038, &CButtonsWnd::On1038>(),
        };
        static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    void On1() { m_handled.push_back(1); }
    void On2() { m_handled.push_back(2); }
    void On3() { m_handled.push_back(3); }
    void On4() { m_handled.push_back(4); }
    void On5() { m_handled.push_back(5); }
    void On1038() { m_handled.push_back(1038); }
};

}  // namespace

TEST(WindowButtons, CloseBoxEndsAModalRunWithItsIdentifierAndStillNotifies)
{
    CButtonsWnd wnd;
    // The host widget appears only during RunModal, so the button is added and clicked from inside
    // the run.
    QTimer::singleShot(0, [&] {
        CSkinButton* pClose = wnd.AddButton(1038, CSkinButton::EKind::PushButton);
        pClose->m_nButtonType = CSkinButton::BT_CLOSEBOX;
        pClose->click();
    });
    // The result is the button's own identifier, not the 1 or 2 of the ordinary endings, and its
    // handler is still called once.
    EXPECT_EQ(wnd.RunModal(), 1038);
    EXPECT_EQ(wnd.m_handled, std::vector<UINT>{1038});
}

TEST(WindowButtons, CloseBoxOutsideAModalRunClosesTheWindowAndReachesNoHandler)
{
    CButtonsWnd wnd;
    ASSERT_TRUE(wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
    CSkinButton* pClose = wnd.AddButton(1038, CSkinButton::EKind::PushButton);
    pClose->m_nButtonType = CSkinButton::BT_CLOSEBOX;
    // Without a modal run to end, the click destroys the window and no command is delivered. The
    // button pointer is not used after this.
    pClose->click();
    EXPECT_FALSE(wnd.IsWindow());
    EXPECT_TRUE(wnd.m_handled.empty());
}

TEST(WindowButtons, MaximizeBoxFollowsTheWindowAndDoesNothingWhileMinimised)
{
    CButtonsWnd wnd;
    ASSERT_TRUE(wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
    CSkinButton* pMax = wnd.AddButton(2, CSkinButton::EKind::Check);
    pMax->m_nCheckBoxType = CSkinButton::CT_MAXIMIZEBOX;

    // The first click maximises and the second restores, with the check mark following the
    // window's state each time.
    pMax->click();
    EXPECT_TRUE(wnd.IsZoomed());
    EXPECT_TRUE(pMax->isChecked());
    pMax->click();
    EXPECT_FALSE(wnd.IsZoomed());
    EXPECT_FALSE(pMax->isChecked());

    wnd.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    ASSERT_TRUE(wnd.IsIconic());
    // While minimised, the click neither restores nor maximises the window, yet its command still
    // arrives, which makes the third 2 in the list.
    pMax->click();
    EXPECT_TRUE(wnd.IsIconic());
    EXPECT_FALSE(wnd.IsZoomed());
    EXPECT_EQ(wnd.m_handled, (std::vector<UINT>{2, 2, 2}));
}

TEST(WindowButtons, RadioClickUnchecksOnlyItsGroupAndCodeChangesOnlyOneButton)
{
    CButtonsWnd wnd;
    ASSERT_TRUE(wnd.CreateSkinWindow(128, 0, nullptr));
    // A group runs from one marked button up to the next, so the groups are a with b, and c with
    // d.
    CSkinButton* a = wnd.AddButton(1, CSkinButton::EKind::Radio, true);
    CSkinButton* b = wnd.AddButton(2, CSkinButton::EKind::Radio);
    CSkinButton* c = wnd.AddButton(3, CSkinButton::EKind::Radio, true);
    CSkinButton* d = wnd.AddButton(4, CSkinButton::EKind::Radio);

    a->click();
    c->click();
    // Checking b clears a, its group partner, but leaves c in the other group alone.
    b->click();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(c->isChecked());
    EXPECT_FALSE(d->isChecked());
    b->click();  // clicking a checked radio keeps it checked
    EXPECT_TRUE(b->isChecked());

    // A change from code skips the group rule, so c and d are both checked now. It also sends no
    // command: the list has no 4, while the repeated click on b was reported again.
    d->setChecked(true);  // from program code: only that button changes
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(wnd.m_handled, (std::vector<UINT>{1, 3, 2, 2}));
}

TEST(WindowButtons, PressMoveOutReleaseOutsideSendsNoClick)
{
    CButtonsWnd wnd;
    ASSERT_TRUE(wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
    CSkinButton* pButton = wnd.AddButton(5, CSkinButton::EKind::PushButton);
    // At 40 by 20 the button contains the press at 5, 5 and leaves 100, 100 well outside.
    pButton->resize(40, 20);
    pButton->show();
    QTest::mousePress(pButton, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(pButton, QPoint(5, 6));
    EXPECT_EQ(pButton->CurrentState(), ControlState::Selected);
    QTest::mouseMove(pButton, QPoint(100, 100));
    // With the button still held, leaving the control turns the pressed look into the highlighted
    // one; releasing there sends no command.
    EXPECT_EQ(pButton->CurrentState(), ControlState::Highlight);
    QTest::mouseRelease(pButton, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(wnd.m_handled.empty());
}

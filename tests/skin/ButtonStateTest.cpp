#include "skin/drawing/ButtonState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Event {
    Press,
    MoveIn,
    MoveOut,
    ReleaseIn,
    ReleaseOut,
    FocusLost,
    Leave,
};

// Feeds the events in and counts the clicks they produce.
int feed(CButtonState& state, const std::vector<Event>& events)
{
    int nClicks = 0;
    for (Event e : events) {
        switch (e) {
        case Event::Press: state.Press(); break;
        case Event::MoveIn: state.Move(true); break;
        case Event::MoveOut: state.Move(false); break;
        case Event::ReleaseIn: nClicks += state.Release(true) ? 1 : 0; break;
        case Event::ReleaseOut: nClicks += state.Release(false) ? 1 : 0; break;
        case Event::FocusLost: state.FocusLost(); break;
        case Event::Leave: state.Leave(); break;
        }
    }
    return nClicks;
}

struct SequenceCase
{
    std::string strName;
    std::vector<Event> events;
    ControlState eExpected;
    int nClicks;
};

class ButtonSequenceTest : public ::testing::TestWithParam<SequenceCase>
{};

TEST_P(ButtonSequenceTest, EndsInTheExpectedStateWithTheExpectedClicks)
{
    const SequenceCase& c = GetParam();
    CButtonState state;
    EXPECT_EQ(feed(state, c.events), c.nClicks);
    EXPECT_EQ(state.State(true, false), c.eExpected);
}

using E = Event;
using S = ControlState;

INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonSequenceTest,
    ::testing::Values(
        SequenceCase{"Untouched", {}, S::Normal, 0}, SequenceCase{"Hover", {E::MoveIn}, S::Highlight, 0},
        SequenceCase{"HoverThenLeave", {E::MoveIn, E::Leave}, S::Normal, 0},
        SequenceCase{"PressedInside", {E::MoveIn, E::Press}, S::Selected, 0},
        SequenceCase{"PressedMovedOut", {E::MoveIn, E::Press, E::MoveOut}, S::Highlight, 0},
        SequenceCase{"PressedMovedOutAndBack", {E::MoveIn, E::Press, E::MoveOut, E::MoveIn}, S::Selected, 0},
        SequenceCase{"ClickInside", {E::MoveIn, E::Press, E::ReleaseIn}, S::Highlight, 1},
        // Pressed, moved out while held, released outside: no click, and the
        // last move outside leaves the button Normal.
        SequenceCase{"ReleasedOutside", {E::MoveIn, E::Press, E::MoveOut, E::ReleaseOut}, S::Normal, 0},
        SequenceCase{"FocusLostDropsThePress", {E::MoveIn, E::Press, E::FocusLost, E::ReleaseIn}, S::Highlight, 0},
        // A release on the button after a press elsewhere is no click.
        SequenceCase{"ReleaseWithoutPress", {E::MoveIn, E::ReleaseIn}, S::Highlight, 0},
        SequenceCase{"SecondReleaseIsNoClick", {E::MoveIn, E::Press, E::ReleaseIn, E::ReleaseIn}, S::Highlight, 1},
        SequenceCase{"MoveOutWithoutPressStillMeansOver", {E::MoveOut}, S::Highlight, 0}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.strName; });

TEST(ButtonState, DisabledAndCheckedStatesFollowTheStripOrder)
{
    CButtonState state;
    state.Move(true);
    state.Press();
    EXPECT_EQ(state.State(false, false), S::Disabled);
    EXPECT_EQ(state.State(false, true), S::CheckedDisabled);
    EXPECT_EQ(state.State(true, true), S::CheckedSelected);
    state.Move(false);
    EXPECT_EQ(state.State(true, true), S::CheckedHighlight);
    state.Release(false);
    EXPECT_EQ(state.State(true, true), S::CheckedNormal);
    EXPECT_EQ(static_cast<int>(S::CheckedNormal), 4);
    EXPECT_EQ(static_cast<int>(S::Disabled), 3);
}

TEST(ButtonState, TransitionsReportOnlyRealChanges)
{
    CButtonState state;
    EXPECT_TRUE(state.Move(true));
    EXPECT_FALSE(state.Move(true)) << "moving over the button again repaints nothing";
    EXPECT_TRUE(state.Press());
    EXPECT_FALSE(state.Press());
    EXPECT_TRUE(state.Move(false));
    EXPECT_TRUE(state.FocusLost());
    EXPECT_FALSE(state.FocusLost());
    EXPECT_TRUE(state.Move(true));
    EXPECT_TRUE(state.Leave());
    EXPECT_FALSE(state.Leave());
}

}  // namespace

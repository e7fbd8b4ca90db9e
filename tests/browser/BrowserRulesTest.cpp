/*
 * Runs tables of inputs and expected results against four pieces of browser logic: what to do when
 * the renderer ends, which origins may use a page feature, the next zoom step, and whether an
 * OpenGL renderer name means drawing on the processor. The recovery and permission objects keep
 * state between calls, so the recovery steps and the first permission table are sequences whose
 * order matters. The zoom and renderer-name rows stand alone.
 */
#include "browser/PageComposition.h"
#include "browser/PermissionGate.h"
#include "browser/RendererRecovery.h"
#include "browser/Zoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Taken from the class so that rows can sit on both sides of the limit whatever its length: a gap
// of kWindow - 1 still counts as a repeat, a gap of exactly kWindow does not.
constexpr std::int64_t kWindow = CRendererRecovery::kRepeatWindowMs;

// One termination of the renderer, whether a page came up in a renderer
// before it, and what it brings.
struct CRecoveryStep
{
    std::int64_t m_nTime;  // ms
    // True makes the test report a shown page just before this termination. Once a repeat has
    // brought GiveUp, this decides the next repeat: GiveUp again with a page shown, Wait without
    // one.
    bool m_bShownBefore;
    CRendererRecovery::EAction m_action;
};

struct CRecoveryCase
{
    const char* m_name;
    std::vector<CRecoveryStep> m_steps;
};

// Test names show the case's name rather than its bytes.
void PrintTo(const CRecoveryCase& c, std::ostream* os)
{
    *os << c.m_name;
}

constexpr auto kReload = CRendererRecovery::Reload;
constexpr auto kGiveUp = CRendererRecovery::GiveUp;
constexpr auto kWait = CRendererRecovery::Wait;

// The last row shows where the gap is measured from. Its third termination comes 2 * kWindow - 2
// after the first but kWindow - 1 after the second, so GiveUp is right only if the second, itself
// answered with GiveUp, restarted the window.
const CRecoveryCase kRecoveryCases[] = {
    {"FirstReloads", {{5, true, kReload}}},
    {"RepeatGivesUp", {{0, true, kReload}, {kWindow - 1, true, kGiveUp}}},
    {"EveryRepeatAfterAShownErrorPageShowsItAgain",
     {{0, true, kReload}, {100, true, kGiveUp}, {200, true, kGiveUp}, {300, true, kGiveUp}, {400, true, kGiveUp}}},
    {"ARendererThatEndsBeforeTheErrorPageGetsNothingMore",
     {{0, true, kReload}, {100, false, kGiveUp}, {200, false, kWait}, {300, false, kWait}}},
    {"AShownPageAfterWaitingAllowsTheErrorPageAgain",
     {{0, true, kReload}, {100, false, kGiveUp}, {200, false, kWait}, {300, true, kGiveUp}}},
    {"QuietSpellStartsAfresh", {{0, true, kReload}, {kWindow, true, kReload}}},
    {"QuietAfterGivingUpReloadsAgain",
     {{0, true, kReload}, {10, true, kGiveUp}, {20, false, kWait}, {20 + kWindow, false, kReload}}},
    {"WindowCountsFromTheLatest", {{0, true, kReload}, {kWindow - 1, true, kGiveUp}, {2 * kWindow - 2, true, kGiveUp}}},
};

class RendererRecovery : public ::testing::TestWithParam<CRecoveryCase>
{};

}  // namespace

TEST_P(RendererRecovery, ChoosesTheAction)
{
    CRendererRecovery recovery;
    const CRecoveryCase& c = GetParam();
    for (std::size_t i = 0; i < c.m_steps.size(); ++i) {
        if (c.m_steps[i].m_bShownBefore)
            recovery.OnPageShown();
        EXPECT_EQ(recovery.OnTerminated(c.m_steps[i].m_nTime), c.m_steps[i].m_action) << "termination " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminations, RendererRecovery, ::testing::ValuesIn(kRecoveryCases),
                         [](const auto& info) { return info.param.m_name; });

TEST(PermissionGate, AsksOnlyForTheServersHostAndRemembersPerOrigin)
{
    CPermissionGate gate;
    int asked = 0;
    // The comma operator counts the question and then yields the answer, so asked rises only when
    // the gate really calls back.
    auto yes = [&] { return ++asked, true; };
    auto no = [&] { return ++asked, false; };

    // No server yet: nothing is trusted.
    EXPECT_FALSE(gate.Allow(QUrl("http://10.1.2.3:8080"), EPageFeature::Location, yes));
    EXPECT_EQ(asked, 0);

    gate.SetTrustedServer("10.1.2.3:8080");
    const struct
    {
        const char* m_origin;
        EPageFeature m_feature;
        bool m_mayAllowBefore;  // not refused without a question
        bool m_answer;          // the user's, when asked
        bool m_expected;
        int m_askedAfter;
    } steps[] = {
        {"http://10.1.2.3:8080", EPageFeature::Location, true, true, true, 1},
        {"http://10.1.2.3:8080", EPageFeature::Location, true, false, true, 1},     // remembered
        {"http://10.1.2.3:89", EPageFeature::Location, true, false, false, 2},      // the tracking port: its own origin
        {"http://10.1.2.3:89", EPageFeature::Location, false, true, false, 2},      // the refusal is remembered too
        {"http://10.1.2.3:8080", EPageFeature::FullScreen, true, false, false, 3},  // its own feature
        {"http://10.1.2.30:8080", EPageFeature::Location, false, true, false, 3},   // another host
        {"http://evil.example", EPageFeature::FullScreen, false, true, false, 3},
    };
    // The rows share one gate and must stay in order. Where no question is due, m_answer is the
    // opposite of the expected result: row two would answer no yet expects true with asked still
    // 1, so the result cannot come from the callback.
    for (const auto& s : steps) {
        EXPECT_EQ(gate.MayAllow(QUrl(s.m_origin), s.m_feature), s.m_mayAllowBefore) << s.m_origin;
        EXPECT_EQ(gate.Allow(QUrl(s.m_origin), s.m_feature, s.m_answer ? std::function<bool()>(yes) : no), s.m_expected)
            << s.m_origin;
        EXPECT_EQ(asked, s.m_askedAfter) << s.m_origin;
    }
}

TEST(PermissionGate, ServerAddressForms)
{
    const struct
    {
        const char* m_server;
        const char* m_origin;
        bool m_trusted;
    } cases[] = {
        {"ops.example.com", "http://OPS.example.com:8080", true},
        {"ops.example.com:8080", "https://ops.example.com", true},
        {"[::1]:8080", "http://[::1]:89", true},
        {"https://ops.example.com:8443", "https://ops.example.com:8443", true},
        {"HTTPS://ops.example.com", "http://ops.example.com:89", true},
        {"https://[::1]:8443", "https://[::1]", true},
        {"http://ops.example.com", "https://ops.example.com", true},
        {"https://ops.example.com", "https://https", false},
        {"ops.example.com", "http://example.com", false},
        {"", "http://localhost", false},
    };
    for (const auto& c : cases) {
        CPermissionGate gate;
        gate.SetTrustedServer(c.m_server);
        EXPECT_EQ(gate.IsTrusted(QUrl(c.m_origin)), c.m_trusted) << c.m_server << " " << c.m_origin;
    }
}

TEST(PermissionGate, AQuestionStillOpenRefusesARepeatedRequest)
{
    CPermissionGate gate;
    gate.SetTrustedServer("10.1.2.3");
    const QUrl origin("http://10.1.2.3");
    bool inner = true;
    // The dialog's event loop lets the page ask again before the first answer.
    EXPECT_TRUE(gate.Allow(origin, EPageFeature::Location, [&] {
        inner = gate.Allow(origin, EPageFeature::Location, [] { return true; });
        return true;
    }));
    EXPECT_FALSE(inner);
    // This callback would refuse, so true shows that the outer answer was remembered and that the
    // nested refusal did not replace it.
    EXPECT_TRUE(gate.Allow(origin, EPageFeature::Location, [] { return false; }));
}

TEST(Zoom, StepsUpAndDown)
{
    // A factor between two steps moves to the nearest step in the given direction: 1.17 goes up to
    // 1.25 and down to 1.1. One a hair below a step counts as that step, so 1.0999999 goes up to
    // 1.25, not 1.1. The ends 5.0 and 0.25 stay put, and direction 0 returns even an off-step 1.3
    // unchanged.
    const struct
    {
        double m_from;
        int m_direction;
        double m_to;
    } cases[] = {
        {1.0, 1, 1.1},   {1.0, -1, 0.9},  {1.1, 1, 1.25}, {0.9, -1, 0.8},   {1.0999999, 1, 1.25},
        {1.17, 1, 1.25}, {1.17, -1, 1.1}, {5.0, 1, 5.0},  {0.25, -1, 0.25}, {1.3, 0, 1.3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NextZoomFactor(c.m_from, c.m_direction), c.m_to) << c.m_from << " " << c.m_direction;
}

TEST(PageComposition, KnowsRasterisersOnTheProcessor)
{
    const struct
    {
        const char* m_renderer;  // as GL_RENDERER names it
        bool m_software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        // A card driven through LLVM is still a card.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoftwareOpenGLRenderer(c.m_renderer), c.m_software) << c.m_renderer;
}

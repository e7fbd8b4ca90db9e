/*
 * Checks two decisions about a page that failed to load: what ClassifyFailure answers to a
 * failure, and how long CRetryPlan waits before each further try. Both are driven by tables whose
 * rows become separate gtest cases. Small builder functions compose the failures, each starting
 * from a status() failure and changing what the row is about. The pause rows run a fresh plan
 * through a whole schedule, then reset it.
 */
#include "main/RetryPlan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct CClassifyCase
{
    // Also the gtest case name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* m_szName;
    CNavigateFailure m_failure;
    EFailureAnswer m_answer;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the row type;
// failures then show the name instead of raw bytes.
void PrintTo(const CClassifyCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

CNavigateFailure status(int nStatus, bool bMainFrame = true)
{
    CNavigateFailure failure;
    failure.strUrl = "http://127.0.0.1:8480/tms/module.jsp";
    failure.nHttpStatus = nStatus;
    failure.bMainFrame = bMainFrame;
    return failure;
}

// Built on status(0), so the failure is in the main frame and carries no HTTP answer.
CNavigateFailure netError(int nNetError)
{
    CNavigateFailure failure = status(0);
    failure.nNetError = nNetError;
    return failure;
}

// Wraps another builder's failure, so a row can set the same failure with and without a form.
CNavigateFailure formPost(CNavigateFailure failure)
{
    failure.bFormSubmission = true;
    return failure;
}

CNavigateFailure rendererGone()
{
    CNavigateFailure failure = status(0);
    failure.bRendererGone = true;
    return failure;
}

// Rows in pairs pin the order of the rules. A 403 is a lost session in the main frame, form post
// or not, but an error page in a subframe. A 500 or a refused connection is tried again, yet as a
// form post it gets the error page, since a repeat would send the form twice.
const CClassifyCase kClassifyCases[] = {
    {"ConnectionRefused", netError(-102), EFailureAnswer::TryAgain},
    {"ConnectionReset", netError(-101), EFailureAnswer::TryAgain},
    {"NetworkChanged", netError(-21), EFailureAnswer::TryAgain},
    {"InternetDisconnected", netError(-106), EFailureAnswer::TryAgain},
    {"AddressUnreachable", netError(-109), EFailureAnswer::TryAgain},
    {"ConnectionTimedOut", netError(-118), EFailureAnswer::TryAgain},
    {"NameNotResolved", netError(-105), EFailureAnswer::TryAgain},
    {"ResolverTimedOut", netError(-803), EFailureAnswer::TryAgain},
    {"EmptyResponse", netError(-324), EFailureAnswer::TryAgain},
    {"FrameShowsTheEnginesErrorPage", status(0, false), EFailureAnswer::TryAgain},
    {"CertificateNotTrusted", netError(-202), EFailureAnswer::ErrorPage},
    {"BlockedByClient", netError(-20), EFailureAnswer::ErrorPage},
    {"LocalFileMissing", netError(-6), EFailureAnswer::ErrorPage},
    {"UnknownScheme", netError(-302), EFailureAnswer::ErrorPage},
    {"UnsafePort", netError(-312), EFailureAnswer::ErrorPage},
    {"ServerError", status(500), EFailureAnswer::TryAgain},
    {"BadGateway", status(502), EFailureAnswer::TryAgain},
    {"Unavailable", status(503), EFailureAnswer::TryAgain},
    {"FrameServerError", status(500, false), EFailureAnswer::TryAgain},
    {"NotFound", status(404), EFailureAnswer::ErrorPage},
    {"Gone", status(410), EFailureAnswer::ErrorPage},
    {"BadRequest", status(400), EFailureAnswer::ErrorPage},
    {"Unauthorized", status(401), EFailureAnswer::SessionLost},
    {"Forbidden", status(403), EFailureAnswer::SessionLost},
    {"FrameForbiddenIsNoLostSession", status(403, false), EFailureAnswer::ErrorPage},
    {"FrameNotFound", status(404, false), EFailureAnswer::ErrorPage},
    {"FormPostServerError", formPost(status(500)), EFailureAnswer::ErrorPage},
    {"FormPostRefused", formPost(netError(-102)), EFailureAnswer::ErrorPage},
    {"FormPostForbiddenIsALostSession", formPost(status(403)), EFailureAnswer::SessionLost},
    {"RendererGone", rendererGone(), EFailureAnswer::RendererGone},
};

class ClassifyFailureTest : public ::testing::TestWithParam<CClassifyCase>
{};

}  // namespace

TEST_P(ClassifyFailureTest, AnswersTheFailure)
{
    EXPECT_EQ(ClassifyFailure(GetParam().m_failure), GetParam().m_answer);
}

INSTANTIATE_TEST_SUITE_P(Failures, ClassifyFailureTest, ::testing::ValuesIn(kClassifyCases),
                         [](const ::testing::TestParamInfo<CClassifyCase>& info) { return info.param.m_szName; });

namespace {

struct CPauseCase
{
    const char* m_szName;
    int m_nFirstMs;
    int m_nMaxMs;
    // The expected pauses in order; the length also sets how often the test asks the plan.
    std::vector<int> m_pauses;
};

void PrintTo(const CPauseCase& row, std::ostream* pOut)
{
    *pOut << row.m_szName;
}

// Each pause doubles up to the maximum: 48000 would become 96000 and is held at 60000. A first
// pause of 500 above a maximum of 100 stays 500, and 0 becomes 1.
const CPauseCase kPauseCases[] = {
    {"Default",
     CRetryPlan::kFirstPauseMs,
     CRetryPlan::kMaxPauseMs,
     {3000, 6000, 12000, 24000, 48000, 60000, 60000, 60000}},
    {"Shortened", 100, 400, {100, 200, 400, 400}},
    {"FirstAboveTheMaximumKeepsTheFirst", 500, 100, {500, 500}},
    {"NoPauseStillWaitsAMoment", 0, 0, {1, 1}},
};

class RetryPlanTest : public ::testing::TestWithParam<CPauseCase>
{};

}  // namespace

TEST_P(RetryPlanTest, PausesGrowToTheirMaximumAndStartAgainAfterAReset)
{
    const CPauseCase& row = GetParam();
    CRetryPlan plan(row.m_nFirstMs, row.m_nMaxMs);
    std::vector<int> pauses;
    for (std::size_t i = 0; i < row.m_pauses.size(); ++i)
        pauses.push_back(plan.NextPauseMs());
    EXPECT_EQ(pauses, row.m_pauses);
    // Read before Reset, while the count still equals the pauses handed out.
    EXPECT_EQ(plan.Tries(), static_cast<int>(row.m_pauses.size()));
    plan.Reset();
    EXPECT_EQ(plan.NextPauseMs(), row.m_pauses.front());
}

// Doubling 3000 without a cap would pass the largest 32-bit int at the twentieth doubling, so the
// cap has to hold inside the calculation too.
TEST(RetryPlan, ManyTriesNeverOverflowThePause)
{
    CRetryPlan plan;
    int nLast = 0;
    for (int i = 0; i < 1000; ++i)
        nLast = plan.NextPauseMs();
    EXPECT_EQ(nLast, CRetryPlan::kMaxPauseMs);
}

INSTANTIATE_TEST_SUITE_P(Schedules, RetryPlanTest, ::testing::ValuesIn(kPauseCases),
                         [](const ::testing::TestParamInfo<CPauseCase>& info) { return info.param.m_szName; });

// The login post's HTTP answer reader on arbitrary bytes, cut into pieces at
// arbitrary places: the outcome does not depend on how the bytes arrived, and
// the body never exceeds its limit.

#include "FuzzCheck.h"

#include "login/HttpReplyParser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kLimit = 4096;

// Feeds the bytes in pieces that end at the cuts, which must be in ascending order. A cut at 0, a
// repeated one or one at or past the end is skipped: 10 bytes with cuts 0, 4, 4 and 12 arrive as 4
// bytes, then 6.
CHttpReplyParser::EState feedInPieces(CHttpReplyParser& parser, const std::string& strBytes,
                                      const std::vector<std::size_t>& cuts, bool bClose)
{
    std::size_t nPos = 0;
    for (std::size_t nCut : cuts) {
        if (nCut > nPos && nCut < strBytes.size()) {
            parser.Feed(strBytes.data() + nPos, static_cast<qsizetype>(nCut - nPos));
            nPos = nCut;
        }
    }
    // The rest after the last cut; without cuts this is the whole input in one call, with length 0
    // when there are no bytes.
    parser.Feed(strBytes.data() + nPos, static_cast<qsizetype>(strBytes.size() - nPos));
    return bClose ? parser.FinishAtClose() : parser.State();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzedDataProvider input(pData, nSize);
    const bool bClose = input.ConsumeBool();
    std::vector<std::size_t> cuts;
    for (int i = input.ConsumeIntegralInRange(0, 8); i > 0; --i)
        cuts.push_back(input.ConsumeIntegralInRange<std::size_t>(0, 4096));
    // Unsorted, a cut at 3 after one at 7 would be dropped, as the position only moves forward.
    std::sort(cuts.begin(), cuts.end());
    const std::string strBytes = input.ConsumeRemainingBytesAsString();

    CHttpReplyParser whole(kLimit);
    const CHttpReplyParser::EState eWhole = feedInPieces(whole, strBytes, {}, bClose);
    CHttpReplyParser pieces(kLimit);
    const CHttpReplyParser::EState ePieces = feedInPieces(pieces, strBytes, cuts, bClose);

    FUZZ_CHECK(eWhole == ePieces);
    FUZZ_CHECK(whole.Body().size() <= kLimit && pieces.Body().size() <= kLimit);
    // Short of a complete answer, only the state and the body limit are checked, not what was
    // gathered so far.
    if (eWhole == CHttpReplyParser::Complete) {
        FUZZ_CHECK(whole.Status() == pieces.Status() && whole.Status() >= 200);
        FUZZ_CHECK(whole.Body() == pieces.Body());
        FUZZ_CHECK(whole.Headers() == pieces.Headers());
    }
    return 0;
}

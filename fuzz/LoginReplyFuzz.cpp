// The login reply on arbitrary bytes, for both user types: an accepted login
// fills the session record with the server typed; any other outcome leaves the
// record as it was. The bytes are also read as the login window reads them, in
// a code page or the charset a Content-Type names: what comes out is UTF-8.

#include "FuzzCheck.h"

#include "login/LoginReply.h"
#include "login/LoginReplyText.h"
#include "platform/CodePage.h"

namespace {

void checkReply(const std::string& strReply)
{
    CLoginFields login;
    login.m_strServerAddr = "127.0.0.1:8480";
    login.m_strUser = "zhangsan";
    login.m_strPassword = "demo123";
    for (int nUserType : {0, 1}) {
        CSessionRecord session;
        session.m_nUserType = nUserType;
        session.m_strUserName = "before";
        const CLoginOutcome outcome = ApplyLoginReplyData(true, strReply, login, session);
        FUZZ_CHECK(session.m_nUserType == nUserType);
        if (outcome.m_bAccepted) {
            FUZZ_CHECK(session.m_strServer == login.m_strServerAddr);
        } else {
            FUZZ_CHECK(session.m_strServer.empty() && session.m_strUserName == "before" && session.m_jsonRole.isNull());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strReply(reinterpret_cast<const char*>(pData), nSize);
    checkReply(strReply);
    const struct
    {
        int nCodePage;
        const char* pszContentType;
    } readings[] = {{936, ""}, {kUtf8CodePage, "text/html; charset=GBK"}, {936, "application/json;charset=UTF-8"}};
    for (const auto& reading : readings) {
        const std::optional<std::string> text =
            LoginReplyTextToUtf8(strReply, reading.pszContentType, reading.nCodePage);
        if (!text)
            continue;
        FUZZ_CHECK(CodePageToUtf8(*text, kUtf8CodePage) == text);
        checkReply(*text);
    }
    return 0;
}

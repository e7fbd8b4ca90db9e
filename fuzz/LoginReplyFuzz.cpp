// The login reply on arbitrary bytes, for both user types: an accepted login
// fills the session record with the server typed; any other outcome leaves the
// record as it was.

#include "FuzzCheck.h"

#include "login/LoginReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strReply(reinterpret_cast<const char*>(pData), nSize);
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
    return 0;
}

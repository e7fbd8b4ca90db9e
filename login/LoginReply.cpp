#include "login/LoginReply.h"

#include <json/reader.h>
#include <json/value.h>

namespace {

// The reply's truth value: null is false, a number is true when not zero, a
// boolean is itself, a string, array or object is true when not empty (so the
// string "false" is true).
bool truthValue(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue: return false;
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue: return value.asBool();
    case Json::stringValue: return !value.asString().empty();
    case Json::arrayValue:
    case Json::objectValue: return !value.empty();
    }
    return false;
}

// A member read as text: empty when it is missing. A member that is present but
// not a string (null included) raises the library's conversion error.
std::string memberText(const Json::Value& reply, const char* pszKey)
{
    if (!reply.isMember(pszKey))
        return std::string();
    const char* pszText = reply[pszKey].asCString();
    return pszText ? std::string(pszText) : std::string();
}

// The refusal's message; a message that is not a string shows as empty text.
std::string refusalText(const Json::Value& reply)
{
    return reply["msg"].isString() ? memberText(reply, "msg") : std::string();
}

bool parseReply(const std::string& strReply, Json::Value& root)
{
    try {
        Json::Reader reader;
        return reader.parse(strReply, root, true);
    } catch (const Json::Exception&) {
        // The reader refuses documents nested beyond its depth limit this way.
        return false;
    }
}

void applyOrdinaryUser(const Json::Value& reply, const CLoginFields& login, CSessionRecord& session)
{
    // The user id only has to be a number; the fields not reached when a
    // conversion fails keep what they held, and the login stands.
    try {
        (void)reply["userid"].asInt();
        session.m_strLoginName = login.m_strUser;
        session.m_strUserName = memberText(reply, "username");
        session.m_strUserPsw = memberText(reply, "userpass");
    } catch (const Json::Exception&) {
    }
}

}  // namespace

CLoginOutcome ApplyLoginReplyData(bool bPosted, const std::string& strReply, const CLoginFields& login,
                                  CSessionRecord& session)
{
    CLoginOutcome outcome;
    Json::Value parsed;
    const bool bParsed = parseReply(strReply, parsed);
    const Json::Value& reply = parsed;
    if (!bPosted || !bParsed || !reply.isObject()) {
        outcome.m_strError = kLoginFailedText;
        return outcome;
    }
    if (!truthValue(reply["flag"])) {
        outcome.m_strError = refusalText(reply);
        return outcome;
    }

    outcome.m_bAccepted = true;
    if (session.m_nUserType == 0) {
        applyOrdinaryUser(reply, login, session);
    } else {
        session.m_strUserName = login.m_strUser;
        session.m_strUserPsw = login.m_strPassword;
    }
    session.m_strServer = login.m_strServerAddr;
    session.m_jsonRole = reply["role"];
    return outcome;
}

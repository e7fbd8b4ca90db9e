#pragma once

#include "app/LoginFields.h"
#include "app/SessionRecord.h"

#include <string>

// What the login window does with a reply: end its modal run when the login is
// accepted, otherwise stay open and show m_strError in its error text.
struct CLoginOutcome
{
    bool m_bAccepted = false;
    std::string m_strError;  // meaningful only when the login is not accepted
};

// The text the login window shows when the post failed or the reply is unusable.
inline constexpr char kLoginFailedText[] = "登陆失败";

// The text it shows when the network library fails its checks, so that no
// login can be sent (the support log says which check failed).
inline constexpr char kNetworkUnusableText[] = "网络组件不可用";

// Interprets the login page's answer without touching any window. bPosted says
// whether PostForm returned an answer, strReply is its text in UTF-8 (read by
// LoginReplyTextToUtf8, login/LoginReplyText.h). The reply must be a JSON object;
// anything else (no answer, text that does not parse, a document nested beyond
// the reader's depth limit, a top-level array, number, string or null) is a
// failed login. A reply whose "flag" is false refuses the login with its "msg".
// On acceptance the session record receives the user fields for its
// m_nUserType, then m_strServer and m_jsonRole; on failure or refusal it is left
// as it was.
CLoginOutcome ApplyLoginReplyData(bool bPosted, const std::string& strReply, const CLoginFields& login,
                                  CSessionRecord& session);

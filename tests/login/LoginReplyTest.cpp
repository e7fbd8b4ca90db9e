/*
 * Runs ApplyLoginReplyData over tables of server replies and checks both the outcome and what is
 * left in the session record. Small builder functions turn a reply and its expected result into a
 * CReplyCase, and the INSTANTIATE_TEST_SUITE_P groups feed these to one shared test body. The
 * fixture fills the record with old values first, so a field that was left alone can be told from
 * one that was cleared. A reply that is not accepted must leave the record as it was; an accepted
 * one replaces server and role, and the user fields as far as the reply and the user type allow.
 */
#include "login/LoginReply.h"

#include <json/reader.h>
#include <json/writer.h>

#include <gtest/gtest.h>

namespace {

// Field values a test expects in the session record; nullopt: as before.
using OptText = std::optional<std::string>;

// An aggregate filled by position: a member added or moved here must be matched in the brace lists
// of the builders below and in the Administrator group's Refused case.
struct CReplyCase
{
    // Also the generated test's name, so it must be unique within its group and hold only letters,
    // digits and underscores.
    const char* m_pszName;
    bool m_bPosted;
    std::string m_strReply;
    // 0 in the ordinary user's cases, 1 in the administrator's. It is put into the record before
    // the call and must still be there after it.
    int m_nUserType;
    bool m_bAccepted;
    std::string m_strError;  // when not accepted
    // Empty optional and empty string differ: nullopt expects kOldLogin to survive, "" would
    // expect the field to be cleared. The same holds for the next two members.
    OptText m_loginName;     // when accepted
    OptText m_userName;
    OptText m_userPsw;
    // "null" expects a null role, which still differs from the [100] the record starts with.
    std::string m_strRole;  // JSON of the role when accepted
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CReplyCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszName;
}

// These differ from the typed values and from those in the replies, so a failed comparison shows
// where a wrong value came from.
const std::string kOldServer = "old.example:81";
const std::string kOldLogin = "oldLogin";
const std::string kOldUser = "oldUser";
const std::string kOldPsw = "oldPsw";
const std::string kRole = R"([{"menuno":100400,"menustate":1},{"menuno":100000,"menustate":0}])";

// The reader's success flag is dropped, so the texts passed in must be valid JSON; a mistyped
// expectation is not reported here.
Json::Value parseJson(const std::string& strText)
{
    Json::Value value;
    Json::Reader().parse(strText, value);
    return value;
}

class LoginReplyTable : public ::testing::TestWithParam<CReplyCase>
{
protected:
    // A record as an earlier session left it, so that what a reply changes shows.
    void SetUp() override
    {
        m_login.m_strServerAddr = "127.0.0.1:8480";
        m_login.m_strUser = "zhangsan";
        m_login.m_strPassword = "typed-pw";
        m_session.m_strServer = kOldServer;
        m_session.m_strLoginName = kOldLogin;
        m_session.m_strUserName = kOldUser;
        m_session.m_strUserPsw = kOldPsw;
        m_session.m_jsonRole = parseJson("[100]");
        // The user type is an input taken from the record, not from the reply, so it has to be set
        // before the call.
        m_session.m_nUserType = GetParam().m_nUserType;
    }

    CLoginFields m_login;
    CSessionRecord m_session;
};

TEST_P(LoginReplyTable, DecidesAndFillsTheRecord)
{
    const CReplyCase& c = GetParam();
    const CLoginOutcome outcome = ApplyLoginReplyData(c.m_bPosted, c.m_strReply, m_login, m_session);

    // Fatal, because the checks below depend on which way the reply was decided.
    ASSERT_EQ(outcome.m_bAccepted, c.m_bAccepted);
    EXPECT_EQ(m_session.m_nUserType, c.m_nUserType);
    if (!c.m_bAccepted) {
        EXPECT_EQ(outcome.m_strError, c.m_strError);
        EXPECT_EQ(m_session.m_strServer, kOldServer);
        EXPECT_EQ(m_session.m_strLoginName, kOldLogin);
        EXPECT_EQ(m_session.m_strUserName, kOldUser);
        EXPECT_EQ(m_session.m_strUserPsw, kOldPsw);
        // Shows that a reply is judged before its role is stored: even one with a usable role,
        // such as kAccepted after a failed post, leaves [100] in place.
        EXPECT_EQ(m_session.m_jsonRole, parseJson("[100]"));
        return;
    }
    EXPECT_EQ(m_session.m_strServer, "127.0.0.1:8480");
    EXPECT_EQ(m_session.m_strLoginName, c.m_loginName.value_or(kOldLogin));
    EXPECT_EQ(m_session.m_strUserName, c.m_userName.value_or(kOldUser));
    EXPECT_EQ(m_session.m_strUserPsw, c.m_userPsw.value_or(kOldPsw));
    EXPECT_EQ(m_session.m_jsonRole, parseJson(c.m_strRole)) << m_session.m_jsonRole.toStyledString();
}

// bPosted false stands for a post that did not succeed; even a good reply text must then be
// ignored. The role expectation stays empty, as the test returns before parsing it.
CReplyCase failed(const char* pszName, std::string strReply, bool bPosted = true)
{
    return {pszName, bPosted, std::move(strReply), 0, false, "登陆失败", {}, {}, {}, {}};
}

// The reply was readable but its flag does not count as true, so the error is the server's msg and
// not the fixed failure text. strError is "" when msg is missing or not a string.
CReplyCase refused(const char* pszName, std::string strReply, std::string strError)
{
    return {pszName, true, std::move(strReply), 0, false, std::move(strError), {}, {}, {}, {}};
}

// An ordinary user's accepted login; the user fields as the reply leaves them.
CReplyCase ordinary(const char* pszName, std::string strReply, OptText loginName, OptText userName, OptText userPsw,
                    std::string strRole = "null")
{
    return {pszName, true, std::move(strReply), 0, true, "", loginName, userName, userPsw, std::move(strRole)};
}

// An accepted login whose user fields stay as they were.
CReplyCase keepsUser(const char* pszName, std::string strReply)
{
    return ordinary(pszName, std::move(strReply), {}, {}, {});
}

// The reply's user fields play no part for user type 1: the user name and password become the
// typed ones, and the login name keeps its old value.
CReplyCase administrator(const char* pszName, std::string strReply, std::string strRole = "null")
{
    return {pszName, true, std::move(strReply), 1, true, "", {}, "zhangsan", "typed-pw", std::move(strRole)};
}

// Built from kRole, which must stay defined above it: constants in one source file are initialised
// from top to bottom.
const std::string kAccepted =
    R"({"flag":true,"msg":"","userid":1001,"username":"zs_gps","userpass":"gps123","role":)" + kRole + "}";

// Replies that cannot be read as a JSON object. The last two nest too deeply for the reader;
// DeepMemberBeyondReaderLimit closes its 5000 brackets, so only depth can make it fail. Both must
// end as an ordinary failure, with no exception reaching the test.
INSTANTIATE_TEST_SUITE_P(Failures, LoginReplyTable,
                         ::testing::Values(failed("PostFailed", kAccepted, false), failed("EmptyBody", ""),
                                           failed("NotJson", "<html><body>Welcome</body></html>"),
                                           failed("TruncatedObject", R"({"flag":true,"msg":)"),
                                           failed("TopLevelArray", R"([{"flag":true}])"), failed("TopLevelNumber", "1"),
                                           failed("TopLevelString", R"("true")"), failed("TopLevelNull", "null"),
                                           failed("NestedBeyondReaderLimit", std::string(100000, '[')),
                                           failed("DeepMemberBeyondReaderLimit", R"({"flag":true,"role":)"
                                                                                     + std::string(5000, '[')
                                                                                     + std::string(5000, ']') + "}")),
                         [](const auto& info) { return info.param.m_pszName; });

// Null, zero, and empty strings, arrays or objects count as false, and so does a missing flag. A
// msg that is not a string is not converted: 123 gives "", not "123".
INSTANTIATE_TEST_SUITE_P(
    Refusals, LoginReplyTable,
    ::testing::Values(refused("FlagFalseShowsMsg", R"({"flag":false,"msg":"用户名或密码错误"})", "用户名或密码错误"),
                      refused("FlagFalseWithoutMsg", R"({"flag":false})", ""),
                      refused("FlagMissing", R"({"msg":"no flag"})", "no flag"),
                      refused("FlagNull", R"({"flag":null,"msg":"m"})", "m"),
                      refused("FlagZero", R"({"flag":0,"msg":"m"})", "m"),
                      refused("FlagRealZero", R"({"flag":0.0,"msg":"m"})", "m"),
                      refused("FlagEmptyString", R"({"flag":"","msg":"m"})", "m"),
                      refused("FlagEmptyArray", R"({"flag":[],"msg":"m"})", "m"),
                      refused("FlagEmptyObject", R"({"flag":{},"msg":"m"})", "m"),
                      refused("MsgNumberShowsEmpty", R"({"flag":false,"msg":123})", ""),
                      refused("MsgNullShowsEmpty", R"({"flag":false,"msg":null})", ""),
                      refused("MsgObjectShowsEmpty", R"({"flag":false,"msg":{"text":"x"}})", ""),
                      refused("MsgUnicodeEscape", R"({"flag":false,"msg":"\u7528\u6237"})", "用户")),
    [](const auto& info) { return info.param.m_pszName; });

// The flag is judged by kind and emptiness, not by its meaning: the strings "false" and "0", the
// array [0] and the fraction 0.5 all accept the login. With no username or userpass in the reply,
// both record fields become "".
INSTANTIATE_TEST_SUITE_P(
    Flags, LoginReplyTable,
    ::testing::Values(ordinary("FlagTrue", R"({"flag":true,"userid":1})", "zhangsan", "", ""),
                      ordinary("FlagStringFalse", R"({"flag":"false","userid":1})", "zhangsan", "", ""),
                      ordinary("FlagStringZero", R"({"flag":"0","userid":1})", "zhangsan", "", ""),
                      ordinary("FlagNegative", R"({"flag":-1,"userid":1})", "zhangsan", "", ""),
                      ordinary("FlagFraction", R"({"flag":0.5,"userid":1})", "zhangsan", "", ""),
                      ordinary("FlagArrayOfZero", R"({"flag":[0],"userid":1})", "zhangsan", "", ""),
                      ordinary("FlagObject", R"({"flag":{"a":false},"userid":1})", "zhangsan", "", ""),
                      ordinary("CommentsAllowed", "// reply\n{\"flag\":true /* ok */,\"userid\":1}", "zhangsan", "",
                               "")),
    [](const auto& info) { return info.param.m_pszName; });

// The userid decides whether user fields are stored at all: missing, null, boolean or a number
// fitting an int passes, so 3.9 and -2147483648 do but 2147483648 and "1001" do not. The fields
// are then filled in order until one is not a string: username 5 leaves user name and password old
// although the login name is set, and userpass [] leaves just the password old. A null username
// stops the filling, while a missing one gives "". Server and role are replaced in each of these
// cases.
INSTANTIATE_TEST_SUITE_P(
    OrdinaryUser, LoginReplyTable,
    ::testing::Values(
        ordinary("FullReply", kAccepted, "zhangsan", "zs_gps", "gps123", kRole),
        ordinary("WithoutUserNameAndPass", R"({"flag":true,"userid":7})", "zhangsan", "", ""),
        ordinary("UseridMissing", R"({"flag":true,"username":"u","userpass":"p"})", "zhangsan", "u", "p"),
        ordinary("UseridNull", R"({"flag":true,"userid":null,"username":"u"})", "zhangsan", "u", ""),
        ordinary("UseridRealCutToInt", R"({"flag":true,"userid":3.9,"username":"u"})", "zhangsan", "u", ""),
        ordinary("UseridBoolean", R"({"flag":true,"userid":true,"username":"u"})", "zhangsan", "u", ""),
        ordinary("UseridSmallestInt", R"({"flag":true,"userid":-2147483648,"username":"u"})", "zhangsan", "u", ""),
        keepsUser("UseridDigitString", R"({"flag":true,"userid":"1001","username":"u","userpass":"p"})"),
        keepsUser("UseridAboveInt", R"({"flag":true,"userid":2147483648,"username":"u"})"),
        keepsUser("UseridHuge", R"({"flag":true,"userid":18446744073709551615,"username":"u"})"),
        keepsUser("UseridRealOutOfRange", R"({"flag":true,"userid":1e10,"username":"u"})"),
        keepsUser("UseridArray", R"({"flag":true,"userid":[1],"username":"u"})"),
        keepsUser("UseridObject", R"({"flag":true,"userid":{},"username":"u"})"),
        ordinary("UserNameNotString", R"({"flag":true,"userid":1,"username":5,"userpass":"p"})", "zhangsan", {}, {}),
        ordinary("UserNameNull", R"({"flag":true,"userid":1,"username":null,"userpass":"p"})", "zhangsan", {}, {}),
        ordinary("UserPassNotString", R"({"flag":true,"userid":1,"username":"u","userpass":[]})", "zhangsan", "u", {}),
        ordinary("UnicodeEscapeBecomesUtf8", R"({"flag":true,"userid":1,"username":"\u5f20\u4e09"})", "zhangsan",
                 "张三", ""),
        ordinary("RoleCopiedWhateverItIs", R"({"flag":true,"userid":1,"role":"all"})", "zhangsan", "", "", R"("all")"),
        ordinary("TrailingTextIgnoredByReader", R"({"flag":true,"userid":1} trailing)", "zhangsan", "", "")),
    [](const auto& info) { return info.param.m_pszName; });

// The second case sends a userid, username and userpass that would stop an ordinary user's fields
// from being filled, yet the typed values are still stored. Refusal works as for an ordinary user.
INSTANTIATE_TEST_SUITE_P(
    Administrator, LoginReplyTable,
    ::testing::Values(
        administrator("TypedNameAndPassword", kAccepted, kRole),
        administrator("ReplyUserFieldsIgnored", R"({"flag":true,"userid":"x","username":5,"userpass":null})"),
        CReplyCase{"Refused", true, R"({"flag":false,"msg":"不是管理员"})", 1, false, "不是管理员", {}, {}, {}, {}}),
    [](const auto& info) { return info.param.m_pszName; });

}  // namespace

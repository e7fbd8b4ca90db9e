// Shared by the Linux tests and the Windows tests under Wine: the login form
// carries name and password in the servers' code page.
#include "login/LoginUrls.h"

#include <gtest/gtest.h>

namespace {

CLoginFields fields(const char* pUser, const char* pPassword)
{
    CLoginFields login;
    login.m_strUser = pUser;
    login.m_strPassword = pPassword;
    return login;
}

TEST(ServerCodePage, LoginBodyCarriesTheCodePagesBytes)
{
    struct Case
    {
        const char* pName;
        const char* pUser;
        const char* pPassword;
        int nCodePage;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Gbk", "王五", "密码123", 936, "userName=%CD%F5%CE%E5&userPass=%C3%DC%C2%EB123&type=-1"},
        {"Utf8", "王五", "密码123", 65001, "userName=%E7%8E%8B%E4%BA%94&userPass=%E5%AF%86%E7%A0%81123&type=-1"},
        {"AsciiAnywhere", "zhang san", "a&b", 1252, "userName=zhang+san&userPass=a%26b&type=-1"},
        {"NameNotInPage", "王五😀", "pw", 936, std::nullopt},
        {"PasswordNotInPage", "wangwu", "密码", 1252, std::nullopt},
        {"UnknownPage", "wangwu", "pw", 12345, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeLoginBodyInCodePage(fields(c.pUser, c.pPassword), 0, c.nCodePage), c.expected) << c.pName;
}

}  // namespace

#include "main/MenuLayout.h"
#include "login/LoginUrls.h"
#include "main/ModuleUrls.h"

#include <json/reader.h>

#include <gtest/gtest.h>

namespace {
Json::Value parse(const char* text)
{
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}
using P = CMenuPlan::CPlacement;
}  // namespace

TEST(MenuLayout, PlansTheRowFromTheRole)
{
    struct Case
    {
        const char* name;
        const char* role;
        bool bLaidOut;
        std::vector<P> placements;
        std::vector<int> separators;
        UINT nOpen;
    };
    const Case cases[] = {
        {"position first",
         R"([{"menuno":100600,"menustate":1},{"menuno":100000,"menustate":1}])",
         false,
         {{1021, 0}, {1006, 1}},
         {1, 2},
         1021},
        {"a refused module takes no slot",
         R"([{"menuno":100000,"menustate":0},{"menuno":100100,"menustate":1}])",
         false,
         {{1009, 0}},
         {1},
         1009},
        {"seven-digit equipment number",
         R"([{"menuno":1010001,"menustate":1},{"menuno":101000,"menustate":1}])",
         false,
         {{1024, 0}},
         {1, 1},
         1024},
        {"repeated number",
         R"([{"menuno":100000,"menustate":1},{"menuno":100000,"menustate":1}])",
         false,
         {{1006, 0}, {1006, 1}},
         {1, 2},
         1006},
        {"laid out already opens nothing", R"([{"menuno":100000,"menustate":1}])", true, {{1006, 0}}, {1}, 0},
        {"empty role", "[]", false, {}, {}, 0},
        {"no role", "null", false, {}, {}, 0},
        {"role not an array", R"({"menuno":100000,"menustate":1})", false, {}, {}, 0},
        {"members that are not numbers",
         R"([{"menuno":"100000","menustate":1},{"menuno":100100,"menustate":"1"},7,{"menuno":100200,"menustate":1}])",
         false,
         {{1011, 0}},
         {1},
         1011},
        {"booleans and fractions convert",
         R"([{"menuno":100000,"menustate":true},{"menuno":100100.7,"menustate":1.5},{"menuno":100200,"menustate":false}])",
         false,
         {{1006, 0}, {1009, 1}},
         {1, 2, 2},
         1006},
        {"numbers beyond 32 bits and missing members",
         R"([{"menuno":1e12,"menustate":1},{"menuno":100000,"menustate":4294967297},{"menustate":1},{"menuno":100200}])",
         false,
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        const CMenuPlan plan = PlanMenuByRole(parse(c.role), c.bLaidOut);
        EXPECT_EQ(plan.placements, c.placements) << c.name;
        EXPECT_EQ(plan.separators, c.separators) << c.name;
        EXPECT_EQ(plan.nOpenButtonID, c.nOpen) << c.name;
    }
}

TEST(MenuLayout, SlotsBeyondTheEleventhGetNoSeparator)
{
    std::string role = "[";
    for (int i = 0; i < 13; ++i)
        role += std::string(i ? "," : "") + R"({"menuno":100000,"menustate":1})";
    role += "]";
    const CMenuPlan plan = PlanMenuByRole(parse(role.c_str()), false);
    ASSERT_EQ(plan.placements.size(), 13u);
    EXPECT_EQ(plan.placements.back().nSlot, 12);
    EXPECT_EQ(plan.separators, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(SlotLeft(10, 80), 810);
}

// The row keeps its skin width while it and the separator after its last slot
// end left of the user's name; narrower windows narrow every button alike.
TEST(MenuLayout, TheRowNarrowsToEndLeftOfTheUsersName)
{
    struct Case
    {
        int nSlots;
        int nRightEdge;
        int nWidth;
    };
    const Case cases[] = {
        {11, 894, 80},                 // the skin's 1000 pixels: separator 11 at 890 and 891
        {11, 892, 80},                 // n x (w + 1) + 1 = 892 reaches the edge
        {11, 891, 79}, {11, 694, 62},  // 800 pixels
        {11, 747, 66},                 // 853 pixels
        {5, 694, 80},                  // an ordinary user's five fit at 800 pixels
        {1, 40, 38},   {11, 5, 1},     // never less than a pixel
        {0, 100, 80},                  // no row
    };
    for (const Case& c : cases) {
        const int nWidth = RowButtonWidth(80, c.nSlots, c.nRightEdge);
        EXPECT_EQ(nWidth, c.nWidth) << c.nSlots << " slots before " << c.nRightEdge;
        if (c.nSlots > 0 && nWidth > 1) {
            EXPECT_LE(SlotLeft(c.nSlots, nWidth) + 1, c.nRightEdge);
        }
    }
}

TEST(ModuleUrls, ComposesPagesAndThePositionAutoLogin)
{
    EXPECT_EQ(ComposeModuleUrl("10.0.0.5", "/tms/input.jsp?a=1"), "http://10.0.0.5/tms/input.jsp?a=1");
    EXPECT_EQ(ComposeModuleUrl("host", "page.jsp"), "http://hostpage.jsp");
    EXPECT_EQ(ComposeModuleUrl("host", ""), "http://host");

    EXPECT_EQ(ComposePositionUrl("192.168.1.5:8080", "张 三&x", "p=1+2%", 41),
              "http://192.168.1.5:89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=%E5%BC%A0+%E4%B8%89%26x"
              "&uPass=p%3D1%2B2%25&uType=100&41");
}

// One rule for every address made from a server entry: the login post and the
// module pages go to the same origin or neither is made, and the tracking
// application is on plain HTTP at port 89 of the same host, whatever the
// entry's scheme and port. An empty origin marks a refused entry.
TEST(ServerEntry, LoginModulePagesAndTrackingAgree)
{
    const struct
    {
        const char* m_pszEntry;
        const char* m_pszOrigin;
        const char* m_pszHost;
    } cases[] = {
        // Without a scheme: exactly "http://" and the entry.
        {"10.0.0.5:8080", "http://10.0.0.5:8080", "10.0.0.5"},
        {"example.org", "http://example.org", "example.org"},
        {"服务器.example:8080", "http://服务器.example:8080", "服务器.example"},
        {"h:08080", "http://h:08080", "h"},
        // A scheme in any case; the host keeps its case.
        {"https://ops.example.com:8443", "https://ops.example.com:8443", "ops.example.com"},
        {"HTTPS://Ops.Example.com", "https://Ops.Example.com", "Ops.Example.com"},
        {"Http://ops.example.com", "http://ops.example.com", "ops.example.com"},
        {"https://bücher.example", "https://bücher.example", "bücher.example"},
        // IPv6 in brackets, which the host keeps.
        {"[::1]:8480", "http://[::1]:8480", "[::1]"},
        {"[fe80::1]", "http://[fe80::1]", "[fe80::1]"},
        {"Https://[::1]:8443", "https://[::1]:8443", "[::1]"},
        {"[2001:DB8:0:0:0:0:0:1]", "http://[2001:DB8:0:0:0:0:0:1]", "[2001:DB8:0:0:0:0:0:1]"},
        {"[::ffff:192.0.2.1]:80", "http://[::ffff:192.0.2.1]:80", "[::ffff:192.0.2.1]"},
        {"[::]", "http://[::]", "[::]"},
        // Blanks around the entry are dropped.
        {"10.0.0.5:8080 ", "http://10.0.0.5:8080", "10.0.0.5"},
        {" \thttps://ops.example.com\t ", "https://ops.example.com", "ops.example.com"},
        // Ports.
        {"h:1", "http://h:1", "h"},
        {"h:65535", "http://h:65535", "h"},
        {"h:65536", "", ""},
        {"h:0", "", ""},
        {"h:", "", ""},
        {"h:80a", "", ""},
        {"h:99999999999999999999", "", ""},
        // More than a host and port: user information, path, query, fragment.
        {"127.0.0.1:18080@localhost:18081", "", ""},
        {"a@b", "", ""},
        {"10.0.0.5:8080#", "", ""},
        {"h/p", "", ""},
        {"http://h/", "", ""},
        {"h\\p", "", ""},
        {"h?q", "", ""},
        // Blanks, control characters and characters no host holds.
        {"ops example.com", "", ""},
        {"https:// h", "", ""},
        {"h\n", "", ""},
        {"h\x7f", "", ""},
        {"h\xc2\x85", "", ""},
        {"ex%61mple.com", "", ""},
        {"h|x", "", ""},
        // No host.
        {"", "", ""},
        {" ", "", ""},
        {"https://", "", ""},
        {"http://:8080", "", ""},
        // Other schemes and a scheme mistyped.
        {"ftp://ops.example.com", "", ""},
        {"https:/ops.example.com", "", ""},
        // IPv6 without brackets, and brackets around what is no IPv6 address.
        {"::1", "", ""},
        {"::1:8480", "", ""},
        {"fe80::1", "", ""},
        {"[example.com]", "", ""},
        {"[192.0.2.1]", "", ""},
        {"[]", "", ""},
        {"[::1", "", ""},
        {"[::1]x", "", ""},
        {"[::1]:", "", ""},
        {"[1::2::3]", "", ""},
        {"[12345::]", "", ""},
        {"[1:2:3:4:5:6:7]", "", ""},
        {"[1:2:3:4:5:6:7:8:9]", "", ""},
        {"[::ffff:192.0.2.256]", "", ""},
        {"[fe80::1%25eth0]", "", ""},
    };
    CLoginFields login;
    login.m_strLoginPath = "/tms/login.do";
    for (const auto& c : cases) {
        const std::string strOrigin = c.m_pszOrigin;
        const std::string strHost = c.m_pszHost;
        const auto joined = [&](const char* pszPath) { return strOrigin.empty() ? "" : strOrigin + pszPath; };
        const std::string strPosition =
            strHost.empty()
                ? ""
                : "http://" + strHost + ":89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=u&uPass=p&uType=100&7";
        login.m_strServerAddr = c.m_pszEntry;
        SCOPED_TRACE("entry \"" + login.m_strServerAddr + "\"");
        EXPECT_EQ(ComposeLoginUrl(login), joined("/tms/login.do"));
        EXPECT_EQ(ComposeModuleUrl(c.m_pszEntry, "/tms/input.jsp"), joined("/tms/input.jsp"));
        EXPECT_EQ(ServerHost(c.m_pszEntry), strHost);
        EXPECT_EQ(ComposePositionUrl(c.m_pszEntry, "u", "p", 7), strPosition);
        EXPECT_EQ(ComposePositionUrlInCodePage(c.m_pszEntry, "u", "p", 7, 65001).value_or(""), strPosition);
    }
}

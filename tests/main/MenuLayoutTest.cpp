#include "main/MenuLayout.h"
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

TEST(ModuleUrls, ComposesPagesAndThePositionAutoLogin)
{
    EXPECT_EQ(ComposeModuleUrl("10.0.0.5", "/tms/input.jsp?a=1"), "http://10.0.0.5/tms/input.jsp?a=1");
    EXPECT_EQ(ComposeModuleUrl("host", "page.jsp"), "http://hostpage.jsp");
    EXPECT_EQ(ComposeModuleUrl("host", ""), "http://host");

    struct Case
    {
        const char* server;
        const char* host;
    };
    const Case hosts[] = {{"example.org", "example.org"},
                          {"192.168.1.5:8080", "192.168.1.5"},
                          {"[::1]:8080", "[::1]"},
                          {"[fe80::1]", "[fe80::1]"},
                          {"fe80::1", "fe80::1"},
                          {"", ""},
                          {"https://ops.example.com:8443", "ops.example.com"},
                          {"HTTPS://[::1]:8443", "[::1]"},
                          {"http://192.168.1.5:8080", "192.168.1.5"},
                          {"https://", ""}};
    for (const Case& c : hosts)
        EXPECT_EQ(ServerHost(c.server), c.host) << c.server;

    EXPECT_EQ(ComposePositionUrl("192.168.1.5:8080", "张 三&x", "p=1+2%", 41),
              "http://192.168.1.5:89/trakora/trakweb/jsp/AutomaticLogin.jsp?uName=%E5%BC%A0+%E4%B8%89%26x"
              "&uPass=p%3D1%2B2%25&uType=100&41");
}

// An entry led by "https://" puts the module pages on HTTPS at the entry's
// port; the tracking application stays on plain HTTP at port 89 of the host.
TEST(ModuleUrls, SchemeOfTheEntry)
{
    const struct
    {
        const char* m_pszServer;
        const char* m_pszPage;
        const char* m_pszPosition;
    } cases[] = {
        {"10.0.0.5:8080", "http://10.0.0.5:8080/tms/input.jsp", "http://10.0.0.5:89/"},
        {"https://ops.example.com", "https://ops.example.com/tms/input.jsp", "http://ops.example.com:89/"},
        {"https://ops.example.com:8443", "https://ops.example.com:8443/tms/input.jsp", "http://ops.example.com:89/"},
        {"Https://[::1]:8443", "https://[::1]:8443/tms/input.jsp", "http://[::1]:89/"},
        {"http://10.0.0.5", "http://10.0.0.5/tms/input.jsp", "http://10.0.0.5:89/"},
        {"HTTP://10.0.0.5:8080", "http://10.0.0.5:8080/tms/input.jsp", "http://10.0.0.5:89/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComposeModuleUrl(c.m_pszServer, "/tms/input.jsp"), c.m_pszPage) << c.m_pszServer;
        EXPECT_EQ(ComposePositionUrl(c.m_pszServer, "u", "p", 7),
                  std::string(c.m_pszPosition) + "trakora/trakweb/jsp/AutomaticLogin.jsp?uName=u&uPass=p&uType=100&7")
            << c.m_pszServer;
    }
}

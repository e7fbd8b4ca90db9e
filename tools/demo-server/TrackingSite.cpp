/*
 * Answers GET on one login path with a page of truck positions and on other paths with 404.
 * AutomaticLogin asks the fault file first, then checks the credentials in the query, and only
 * then draws the map and the table, both from the same fixed array. It opens no session, so each
 * request has to bring its credentials. The handler captures this object, which must live as long
 * as the server handles requests.
 */
#include "TrackingSite.h"

#include "FormFields.h"
#include "PageHtml.h"

#include <cstdio>
#include <string>

namespace {

const char* const kHtmlType = "text/html;charset=UTF-8";

// The map uses only the X and Y values and the table only the degrees. Neither is computed from
// the other, so moving a truck means changing both.
struct CTruck
{
    const char* m_pszPlate;
    int m_nX;
    int m_nY;
    const char* m_pszState;
    double m_dLongitude;
    double m_dLatitude;
};

// The texts go into the page without escaping, so they must stay free of HTML's special
// characters.
const CTruck kTrucks[] = {
    {"苏A·D1024", 150, 120, "行驶中", 118.7721, 32.0487},
    {"苏A·D2048", 420, 210, "装料中", 118.8012, 32.0315},
    {"苏A·D3072", 610, 90, "卸料中", 118.8266, 32.0598},
    {"苏A·D4096", 300, 330, "停车", 118.7893, 32.0152},
};

std::string mapSvg()
{
    // All coordinates are units of the 760 by 420 view box, so trucks keep their place on the
    // roads when the browser scales the drawing.
    std::string strSvg =
        R"(<svg viewBox="0 0 760 420" width="100%" style="max-width:760px;background:#f3f0e6;border:1px solid #ccc">
<path d="M0,260 C150,230 260,300 400,270 S620,200 760,240" stroke="#9cc3e6" stroke-width="26" fill="none"/>
<g stroke="#fff" stroke-width="10"><line x1="0" y1="150" x2="760" y2="150"/><line x1="0" y1="360" x2="760" y2="360"/>
<line x1="220" y1="0" x2="220" y2="420"/><line x1="520" y1="0" x2="520" y2="420"/></g>
<rect x="380" y="170" width="90" height="70" fill="#cfe8c6" stroke="#7a9"/><text x="386" y="188" font-size="13">装料区</text>
<rect x="570" y="50" width="100" height="70" fill="#f2d3c4" stroke="#c97"/><text x="576" y="68" font-size="13">卸料区</text>
)";
    for (const CTruck& truck : kTrucks) {
        const std::string strX = std::to_string(truck.m_nX);
        const std::string strY = std::to_string(truck.m_nY);
        // Later SVG elements cover earlier ones, so the trucks lie on top of the roads. The first
        // truck gets its circle at 150,120 and its plate at 162,125, to the right of the circle's
        // radius of 9.
        strSvg += "<circle cx=\"" + strX + "\" cy=\"" + strY
                  + "\" r=\"9\" fill=\"#d9534f\" stroke=\"#fff\" stroke-width=\"2\"/>"
                    "<text x=\""
                  + std::to_string(truck.m_nX + 12) + "\" y=\"" + std::to_string(truck.m_nY + 5)
                  + "\" font-size=\"13\">" + truck.m_pszPlate + "</text>\n";
    }
    return strSvg + "</svg>";
}

std::string degrees(double dValue)
{
    char szText[32];
    // Four decimals are kept even when they end in zero; std::to_string would print 118.772100 for
    // 118.7721.
    std::snprintf(szText, sizeof szText, "%.4f", dValue);
    return szText;
}

std::string positionTable()
{
    std::string strTable = "<table><tr><th>车牌</th><th>状态</th><th>经度</th><th>纬度</th></tr>";
    for (const CTruck& truck : kTrucks) {
        // The first literal is made a std::string because two character pointers cannot be added.
        strTable += std::string("<tr><td>") + truck.m_pszPlate + "</td><td>" + truck.m_pszState + "</td><td>"
                    + degrees(truck.m_dLongitude) + "</td><td>" + degrees(truck.m_dLatitude) + "</td></tr>";
    }
    return strTable + "</table>";
}

}  // namespace

CTrackingSite::CTrackingSite(const CDemoAccounts& accounts, CFaultFile& faults) : m_accounts(accounts), m_faults(faults)
{}

void CTrackingSite::Register(httplib::Server& server)
{
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Compared as plain text, since the dot in the path would match any character if the path
        // were given as the pattern.
        if (request.path == kLoginPath)
            AutomaticLogin(request, response);
        else
            response.status = 404;
    });
}

void CTrackingSite::AutomaticLogin(const httplib::Request& request, httplib::Response& response)
{
    // Comes before the credentials are read, so a configured fault shows for a wrong password too.
    if (const int nFault = m_faults.NextStatus()) {
        response.status = nFault;
        response.set_content(HtmlPage("车辆定位", "<div class=\"card refused\"><h1>" + std::to_string(nFault)
                                                      + "</h1><p>定位系统暂时无法处理请求。</p></div>"),
                             kHtmlType);
        return;
    }
    const auto nQuery = request.target.find('?');
    // Without a question mark an empty text is parsed. With one as the last character, substr
    // starts exactly at the end, which is valid and gives an empty text too.
    const CFieldList query = ParseFormText(nQuery == std::string::npos ? "" : request.target.substr(nQuery + 1));
    const std::string strName = FieldValue(query, "uName");
    const CDemoAccount* pAccount = m_accounts.FindTracking(strName, FieldValue(query, "uPass"));
    // A refusal shows no part of the query, and the map and table are not built.
    if (!pAccount) {
        response.status = 403;
        response.set_content(HtmlPage("车辆定位", "<div class=\"card refused\"><h1>自动登录失败</h1>"
                                                  "<p>定位系统用户名或密码错误。</p></div>"),
                             kHtmlType);
        return;
    }
    // The name was taken from the query, so it is escaped like the account's display name. The map
    // and the table are finished markup and go in unchanged.
    const std::string strBody = "<div class=\"card\"><h1>车辆实时位置</h1><p class=\"user\">定位系统用户："
                                + HtmlEscape(strName) + "（" + HtmlEscape(pAccount->m_strDisplayName) + "）</p>"
                                + mapSvg()
                                + "</div>"
                                  "<div class=\"card\">"
                                + positionTable() + "</div>";
    response.set_content(HtmlPage("车辆定位", strBody), kHtmlType);
}

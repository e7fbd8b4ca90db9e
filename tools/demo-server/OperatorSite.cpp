/*
 * Answers the operator site's requests: a POST on the configured login path checks the form, opens
 * a session and replies in JSON, while a GET yields an HTML page, a CSV download or an error
 * status. The two halves meet in the shared session table, where Login stores a token that the
 * browser brings back as a cookie and ModulePage looks up. ModulePage finds the account first, and
 * its branches then decide whether they need one. The handlers capture this object, so it and the
 * objects it refers to must live as long as the server handles requests.
 */
#include "OperatorSite.h"

#include "FormFields.h"
#include "LoginReplyCharset.h"
#include "PageHtml.h"

namespace {

const char* const kHtmlType = "text/html;charset=UTF-8";
// Every module page links its table as a CSV download here.
const std::string kExportPath = "/tms/export/module-table.csv";
// Pages that fail on purpose, for trying the client's error page:
// /tms/status/404, /tms/status/500 and any other status from 400 to 599.
const std::string kStatusPrefix = "/tms/status/";

// The status a fault page asks for, or 0 when the path is none.
int faultStatus(const std::string& strPath)
{
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (strPath.rfind(kStatusPrefix, 0) != 0)
        return 0;
    const std::string strCode = strPath.substr(kStatusPrefix.size());
    // Exactly three digits are required before std::stoi, which would throw on an empty or
    // non-numeric text. "/tms/status/404" gives 404, while "/tms/status/4040" and
    // "/tms/status/600" both give 0.
    if (strCode.size() != 3 || strCode.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int nCode = std::stoi(strCode);
    return nCode >= 400 && nCode <= 599 ? nCode : 0;
}

// Refusals and successes both pass through here, so they share the character set chosen at
// start-up. The status is left at the library's 200, and the client has to read "flag" for the
// outcome.
void sendReply(httplib::Response& response, const Json::Value& reply)
{
    const CLoginReplyText text = EncodeLoginReply(reply);
    response.set_content(text.m_strBody, text.m_strContentType);
}

Json::Value refusal(const char* pszMsg)
{
    Json::Value reply;
    reply["flag"] = false;
    reply["msg"] = pszMsg;
    return reply;
}

// The client sends -1 for an ordinary user and 1 for an administrator.
bool typeMatches(const std::string& strType, int nUserType)
{
    // An account of type 0 matches only "-1", so a form that sends "0" is refused. Other types
    // compare as decimal text, type 1 with "1".
    return nUserType == 0 ? strType == "-1" : strType == std::to_string(nUserType);
}

}  // namespace

COperatorSite::COperatorSite(const CDemoAccounts& accounts, const CDemoSite& site, CSessionTable& sessions,
                             CFaultFile& faults)
    : m_accounts(accounts), m_site(site), m_sessions(sessions), m_faults(faults)
{}

void COperatorSite::Register(httplib::Server& server)
{
    // The pattern takes every POST and the path is compared as plain text, so a configured path
    // may hold characters that mean something in a regular expression.
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.path == m_site.m_strLoginPath)
            Login(request, response);
        else
            response.status = 404;
    });
    server.Get(".*",
               [this](const httplib::Request& request, httplib::Response& response) { ModulePage(request, response); });
}

void COperatorSite::Login(const httplib::Request& request, httplib::Response& response)
{
    const CFieldList form = ParseFormText(request.body);
    const CDemoAccount* pAccount = m_accounts.FindLogin(FieldValue(form, "userName"), FieldValue(form, "userPass"));
    // One message covers the name and the password, so the reply does not tell which was wrong.
    if (!pAccount) {
        sendReply(response, refusal("用户名或密码错误"));
        return;
    }
    // Checked after the password and before a session exists, so a login with the wrong type
    // leaves nothing in the session table.
    if (!typeMatches(FieldValue(form, "type"), pAccount->m_nUserType)) {
        sendReply(response, refusal("用户类型不正确"));
        return;
    }
    Json::Value reply;
    reply["flag"] = true;
    reply["msg"] = "登录成功";
    reply["userid"] = pAccount->m_nUserId;
    // The name and password returned are the account's tracking credentials, not the ones typed
    // into the form.
    reply["username"] = pAccount->m_strTrackName;
    reply["userpass"] = pAccount->m_strTrackPass;
    reply["role"] = pAccount->m_jsonRole;
    // The session is stored under the login name, because ModulePage passes what UserOf returns to
    // FindByName.
    const std::string strToken = m_sessions.Open(pAccount->m_strUserName);
    // Over HTTPS the session cookie is sent back only over HTTPS, as a real
    // site's would be.
    const char* pszSecure = request.ssl ? "; Secure" : "";
    // Path=/ makes the browser send the cookie to every page of the site, not only below the login
    // path. Without an expiry date it lasts until the browser ends its own session.
    response.set_header("Set-Cookie",
                        std::string(CSessionTable::kCookieName) + "=" + strToken + "; Path=/; HttpOnly" + pszSecure);
    sendReply(response, reply);
}

void COperatorSite::ModulePage(const httplib::Request& request, httplib::Response& response)
{
    const CFieldList cookies = ParseCookieHeader(request.get_header_value("Cookie"));
    // An unknown token gives an empty name here. A null account is not refused yet, since the
    // fault pages and the 404 page are served without a session.
    const CDemoAccount* pAccount =
        m_accounts.FindByName(m_sessions.UserOf(FieldValue(cookies, CSessionTable::kCookieName)));
    // Handled before the page lookup and the fault file, so a configured fault status does not
    // affect the download.
    if (request.path == kExportPath) {
        // The table of every module page as a download, for the session's user only.
        if (!pAccount) {
            response.status = 403;
            return;
        }
        response.set_header("Content-Disposition", "attachment; filename=\"module-table.csv\"");
        // The text starts with the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding. A hex escape takes in every hex digit that follows, so a first heading
        // starting with 0-9 or A-F would need a separate literal.
        response.set_content("\xEF\xBB\xBF编号,名称,状态,更新时间\r\n001,城东项目,正常,2024-05-06 08:30\r\n"
                             "002,滨江路工地,待审核,2024-05-06 09:12\r\n003,北环消纳场,正常,2024-05-05 17:45\r\n",
                             "text/csv; charset=utf-8");
        return;
    }
    if (const int nStatus = faultStatus(request.path)) {
        response.status = nStatus;
        response.set_content(
            HtmlPage("故障页面", "<div class=\"card refused\"><h1>" + std::to_string(nStatus) + "</h1></div>"),
            kHtmlType);
        return;
    }
    // The library keeps the query string out of request.path, so a page is found whatever
    // parameters follow it.
    const auto itPage = m_site.m_pages.find(request.path);
    if (itPage == m_site.m_pages.end()) {
        response.status = 404;
        response.set_content(HtmlPage("页面不存在", "<div class=\"card refused\"><h1>页面不存在</h1></div>"),
                             kHtmlType);
        return;
    }
    const std::string& strCaption = itPage->second;
    // Asked only for a known module page, and before the session check, so a visitor without a
    // session sees the fault too.
    if (const int nFault = m_faults.NextStatus()) {
        response.status = nFault;
        response.set_content(HtmlPage(strCaption, "<div class=\"card refused\"><h1>" + std::to_string(nFault)
                                                      + "</h1><p>服务器暂时无法处理请求。</p></div>"),
                             kHtmlType);
        return;
    }
    if (!pAccount) {
        response.status = 403;
        response.set_content(HtmlPage(strCaption, "<div class=\"card refused\"><h1>未登录或会话已失效</h1>"
                                                  "<p>请先通过客户端登录，再打开“"
                                                      + HtmlEscape(strCaption) + "”。</p></div>"),
                             kHtmlType);
        return;
    }
    // HtmlPage inserts the body as it stands, so each value from the site or the account is
    // escaped here. The caption goes to HtmlPage unescaped as the title, because escaping it twice
    // would show "&amp;" on the page.
    const std::string strBody =
        "<div class=\"card\"><h1>" + HtmlEscape(strCaption)
        + "</h1>"
          "<p class=\"user\">当前用户："
        + HtmlEscape(pAccount->m_strDisplayName) + "（" + HtmlEscape(pAccount->m_strUserName)
        + (pAccount->m_nUserType == 0 ? "，普通用户" : "，管理员")
        + "）</p></div>"
          "<div class=\"card\"><table><tr><th>编号</th><th>名称</th><th>状态</th><th>更新时间</th></tr>"
          "<tr><td>001</td><td>城东项目</td><td>正常</td><td>2024-05-06 08:30</td></tr>"
          "<tr><td>002</td><td>滨江路工地</td><td>待审核</td><td>2024-05-06 09:12</td></tr>"
          "<tr><td>003</td><td>北环消纳场</td><td>正常</td><td>2024-05-05 17:45</td></tr>"
          "</table><p>这是演示服务器上的“"
        + HtmlEscape(strCaption) + "”模块页面。 <a href=\"" + kExportPath + "\">导出表格（CSV）</a></p></div>";
    response.set_content(HtmlPage(strCaption, strBody), kHtmlType);
}

/*
 * Builds the HTML that the demo sites answer with. HtmlPage escapes its title itself but inserts
 * the body as markup, so callers pass a plain title and run any text within the body through
 * HtmlEscape first.
 */
#include "PageHtml.h"

std::string HtmlEscape(const std::string& strText)
{
    std::string strEscaped;
    strEscaped.reserve(strText.size());
    for (char c : strText) {
        // Each source character is looked at once, so the ampersands added here are not escaped
        // again: "a<b&c" becomes "a&lt;b&amp;c". Bytes of multi-byte UTF-8 characters never equal
        // these ASCII characters and pass through unchanged.
        switch (c) {
        case '&': strEscaped += "&amp;"; break;
        case '<': strEscaped += "&lt;"; break;
        case '>': strEscaped += "&gt;"; break;
        case '"': strEscaped += "&quot;"; break;
        case '\'': strEscaped += "&#39;"; break;
        default: strEscaped += c;
        }
    }
    return strEscaped;
}

std::string HtmlPage(const std::string& strTitle, const std::string& strBodyHtml)
{
    // The style sheet is part of the page, so showing it takes no second request.
    return R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>)" + HtmlEscape(strTitle)
           + R"( - 渣土车运营管理系统（演示）</title>
<style>
body { margin: 0; font-family: "Noto Sans CJK SC", "Microsoft YaHei", sans-serif; background: #eef2f6; color: #223; }
header { background: #1f4e79; color: #fff; padding: 10px 20px; font-size: 15px; }
header b { font-size: 18px; margin-right: 16px; }
main { margin: 20px; }
.card { background: #fff; border: 1px solid #d5dde6; border-radius: 6px; padding: 18px 22px; margin-bottom: 16px; }
h1 { font-size: 22px; margin: 0 0 10px; color: #1f4e79; }
.user { color: #556; }
table { border-collapse: collapse; width: 100%; }
th, td { border-bottom: 1px solid #e1e6ec; padding: 6px 10px; text-align: left; }
th { background: #f4f7fa; }
.refused h1 { color: #a33; }
</style>
</head>
<body>
<header><b>渣土车运营管理系统</b>)"
           + HtmlEscape(strTitle) + R"(</header>
<main>
)" + strBodyHtml
           + R"(
</main>
</body>
</html>
)";
}

#pragma once

#include <string>

// Text made safe for HTML element content and attribute values.
std::string HtmlEscape(const std::string& strText);

// A complete UTF-8 HTML page in the demo system's look: a title bar with the
// system's name and strTitle, then strBodyHtml.
std::string HtmlPage(const std::string& strTitle, const std::string& strBodyHtml);

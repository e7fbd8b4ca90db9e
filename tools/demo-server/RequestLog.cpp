/*
 * Turns a handled request and its response into one line of JSON, sent to the file that Open chose
 * or to standard output. Write builds the whole line first and holds the mutex just for the
 * output, so lines of concurrent requests do not mix. Open changes the stream without that lock
 * and belongs before the first Write.
 */
#include "RequestLog.h"

#include "FormFields.h"

#include <json/writer.h>

#include <iostream>

namespace {

// Fields called pszMasked (when given) show "***" instead of their value.
Json::Value pairsJson(const CFieldList& fields, const char* pszMasked)
{
    // Created as an array so that an empty list is logged as [] and not as null.
    Json::Value list(Json::arrayValue);
    for (const auto& [strName, strValue] : fields) {
        Json::Value pair(Json::arrayValue);
        pair.append(strName);
        pair.append(pszMasked && strName == pszMasked ? std::string("***") : strValue);
        list.append(pair);
    }
    return list;
}

bool isFormBody(const httplib::Request& request)
{
    // A prefix test, so a type followed by "; charset=UTF-8" counts as well.
    return request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0;
}

}  // namespace

bool CRequestLog::Open(const std::string& strPath)
{
    if (strPath.empty())
        return true;
    m_file.open(strPath, std::ios::app);
    // After a failed open this stays false, and Write would go on to standard output.
    m_bToFile = m_file.is_open();
    return m_bToFile;
}

void CRequestLog::Write(const char* pszSite, const httplib::Request& request, const httplib::Response& response)
{
    // The query is cut from the raw target, because request.path no longer holds it.
    const auto nQuery = request.target.find('?');
    Json::Value line;
    line["site"] = pszSite;
    line["method"] = request.method;
    line["path"] = request.path;
    line["query"] =
        pairsJson(ParseFormText(nQuery == std::string::npos ? "" : request.target.substr(nQuery + 1)), "uPass");
    line["form"] = pairsJson(isFormBody(request) ? ParseFormText(request.body) : CFieldList(), "userPass");
    line["cookies"] = pairsJson(ParseCookieHeader(request.get_header_value("Cookie")), nullptr);
    line["agent"] = request.get_header_value("User-Agent");
    line["status"] = response.status;

    Json::StreamWriterBuilder builder;
    // Without indentation the writer puts no line breaks between values, which keeps a record on
    // one line.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    const std::string strLine = Json::writeString(builder, line);

    std::lock_guard<std::mutex> lock(m_mutex);
    std::ostream& out = m_bToFile ? static_cast<std::ostream&>(m_file) : std::cout;
    out << strLine << std::endl;
}

#include "LoginReplyCharset.h"

#include <json/writer.h>

#include <iconv.h>
#include <optional>

namespace {

std::string& replyCharset()
{
    static std::string strCharset = "UTF-8";
    return strCharset;
}

std::string& replyContentType()
{
    static std::string strContentType;
    return strContentType;
}

std::string jsonText(const Json::Value& value, bool bEmitUtf8)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = bEmitUtf8;
    return Json::writeString(builder, value);
}

// UTF-8 text in the reply's character set; nothing when it cannot hold it all.
std::optional<std::string> fromUtf8(const std::string& strText)
{
    if (replyCharset() == "UTF-8")
        return strText;
    const iconv_t cd = iconv_open(replyCharset().c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string strOut(strText.size() * 4 + 16, '\0');
    char* pIn = const_cast<char*>(strText.data());
    std::size_t nInLeft = strText.size();
    char* pOut = strOut.data();
    std::size_t nOutLeft = strOut.size();
    const bool bOk = iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft) != static_cast<std::size_t>(-1)
                     && iconv(cd, nullptr, nullptr, &pOut, &nOutLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!bOk)
        return std::nullopt;
    strOut.resize(strOut.size() - nOutLeft);
    return strOut;
}

}  // namespace

bool SetReplyCharset(const std::string& strCharset)
{
    const iconv_t cd = iconv_open(strCharset.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    replyCharset() = strCharset;
    return true;
}

void SetReplyContentType(const std::string& strContentType)
{
    replyContentType() = strContentType;
}

CLoginReplyText EncodeLoginReply(const Json::Value& reply)
{
    CLoginReplyText text;
    const std::optional<std::string> body = fromUtf8(jsonText(reply, true));
    text.m_strBody = body ? *body : jsonText(reply, false);
    text.m_strContentType =
        replyContentType().empty() ? "application/json;charset=" + replyCharset() : replyContentType();
    return text;
}

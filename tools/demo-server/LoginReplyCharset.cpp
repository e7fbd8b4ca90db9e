/*
 * Turns a JSON reply into body bytes and a Content-Type that suit the configured reply character
 * set. Both settings are process-wide and unlocked, so they are to be set before replies are
 * encoded.
 */
#include "LoginReplyCharset.h"

#include "Charset.h"

#include <json/writer.h>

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
    return ConvertCharset(strText, "UTF-8", replyCharset());
}

}  // namespace

bool SetReplyCharset(const std::string& strCharset)
{
    if (!CharsetsConvert("UTF-8", strCharset))
        return false;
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
    // If even one character has no place in the reply character set, the whole body is written
    // with escapes instead, which a JSON parser reads back as the same text.
    text.m_strBody = body ? *body : jsonText(reply, false);
    text.m_strContentType =
        replyContentType().empty() ? "application/json;charset=" + replyCharset() : replyContentType();
    return text;
}

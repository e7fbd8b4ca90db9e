#pragma once

#include <json/value.h>

#include <string>

// The character set the login page answers in, by its iconv name ("UTF-8" by
// default, "GBK" as the operators' servers for Chinese Windows clients answer),
// and the Content-Type field of the answer, which by default names that
// character set. Set once at start-up, before any request is served; false
// (and unchanged) for a name the system does not know.
bool SetReplyCharset(const std::string& strCharset);
// A Content-Type field of its own, for a server that names no character set
// or another one than it writes in.
void SetReplyContentType(const std::string& strContentType);

// The login reply as it is sent: the JSON text in the reply's character set
// (a text that it cannot hold is written with \u escapes, which every
// character set based on ASCII reads), and its Content-Type field.
struct CLoginReplyText
{
    std::string m_strBody;
    std::string m_strContentType;
};
CLoginReplyText EncodeLoginReply(const Json::Value& reply);

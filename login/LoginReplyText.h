#pragma once

#include <optional>
#include <string>

// How the login page's answer is read as text. The operators' servers answer
// in the code page they read forms in (code page 936 for servers written for
// Chinese Windows), and the program keeps its texts in UTF-8, so the answer's
// bytes are converted before the reply is parsed: the whole answer, because a
// character of such a code page may carry an ASCII byte (GBK's 0x87 0x5C ends
// in a backslash) that a JSON reader of the raw bytes would take for syntax.

// The Windows code page a character set's name stands for, as Content-Type
// names them (IANA names and their common aliases, without regard to case):
// "GBK", "GB2312", "GB18030", "Big5", "Shift_JIS", "EUC-KR", "windows-1252",
// "ISO-8859-1", "UTF-8" and the like. Nothing for a name it does not know.
std::optional<int> CharsetCodePage(const std::string& strCharset);

// The charset parameter of a Content-Type value ("text/html; charset=GBK"
// gives "GBK"), without quotes; empty when it names none.
std::string ContentTypeCharset(const std::string& strContentType);

// The code page the answer is read in: UTF-8 when it starts with UTF-8's mark;
// else the one the Content-Type's charset names; else nCodePage, the servers'
// code page the form was sent in (kSystemCodePage for the system's narrow
// encoding). A charset name it does not know counts as none, as browsers take
// it.
int ReplyCodePage(const std::string& strAnswer, const std::string& strContentType, int nCodePage);

// The answer as UTF-8 text, read in ReplyCodePage, a UTF-8 mark dropped.
// Nothing when any of its bytes are not valid in that code page (or the system
// does not know it): no replacement character stands in, so a name that would
// come out otherwise than the server wrote it never reaches the session.
std::optional<std::string> LoginReplyTextToUtf8(const std::string& strAnswer, const std::string& strContentType,
                                                int nCodePage);

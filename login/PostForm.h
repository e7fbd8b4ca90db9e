#pragma once

#include <cstdint>
#include <string>

// Bounds of one form post. The connect time-out and its retry are those of the
// login; the others keep a server that accepts the connection but never
// finishes its answer (silent, trickling or endless) from holding the login
// window for good.
struct CPostLimits
{
    int m_nConnectTimeoutMs = 120000;                 // per attempt, until the request is on its way
    int m_nConnectRetries = 1;                        // further attempts when no connection was made
    int m_nIdleTimeoutMs = 60000;                     // once connected: longest silence in either direction
    int m_nTransferTimeoutMs = 180000;                // once connected: the whole exchange, redirects included
    std::int64_t m_nMaxReplyBytes = 4 * 1024 * 1024;  // a longer answer fails the post
};

// Sends one HTTP POST of strBody (byte for byte, as an
// application/x-www-form-urlencoded form) to strUrl ("http://server[:port]/object")
// and waits for the answer in a local event loop that takes no user input, so
// the calling window keeps repainting but cannot be used meanwhile.
//
// Returns true only when the final answer, after redirects, has a status from
// 200 to 299; its body is then appended to strReply with every line feed
// dropped (carriage returns stay). Every failure gives false and leaves strReply
// as it was: a URL that is not "http://" with a host (nothing is sent), no
// connection, a time-out, a broken transfer, an answer over the size limit, any
// other status. Cookies are read from and stored into ProcessCookieStore().
// Needs the application object.
bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply);
bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply, const CPostLimits& limits);

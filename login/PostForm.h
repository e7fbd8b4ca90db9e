#pragma once

#include <cstdint>
#include <string>

// Bounds of one form post. The connect time-out is that of the login: every
// attempt together (the first and its retries) has that long to reach the
// server, so an unreachable server holds the login window for one time-out. The
// others keep a server that accepts the connection but never finishes its
// answer (silent, trickling, flooding or endless) from holding the login window
// for long or growing the post's memory. Over HTTPS a connection counts as made
// once its TLS handshake is done: the connect time-out covers the handshake.
struct CPostLimits
{
    int m_nConnectTimeoutMs = 120000;                 // all attempts together, until the first connection
    int m_nConnectRetries = 1;                        // further attempts when no connection was made
    int m_nHeadTimeoutMs = 60000;                     // from the request's sending to the answer's complete head
    int m_nIdleTimeoutMs = 60000;                     // once connected: longest silence in either direction
    int m_nTransferTimeoutMs = 180000;                // once connected: the whole exchange, redirects included
    std::int64_t m_nMaxReplyBytes = 4 * 1024 * 1024;  // a longer body, in any transfer encoding, fails the post
    int m_nMaxRedirects = 10;                         // more redirects fail the post (a loop ends here)
};

// The limits of every post made without limits of its own (the login's): the
// defaults above unless changed here. Tests shorten them through this one path.
const CPostLimits& LoginPostLimits();
void SetLoginPostLimits(const CPostLimits& limits);

// Sends one HTTP POST of strBody (byte for byte, as an
// application/x-www-form-urlencoded form) to strUrl
// ("http://server[:port]/object" or "https://server[:port]/object") and waits
// for the answer in a local event loop that takes no user input, so the calling
// window keeps repainting but cannot be used meanwhile. Over HTTPS the server's
// certificate must pass the checks of the default TLS configuration (the
// system's CA store) for the server's name.
//
// Redirects are followed only within the configured server's origin
// (MayFollowRedirect); a 307 or 308 posts the form again, any other redirect
// asks for the target without it. A redirect to anywhere else fails the post.
//
// Returns true only when the final answer, after redirects, has a status from
// 200 to 299; its body is then appended to strReply with every line feed
// dropped (carriage returns stay). Every failure gives false and leaves strReply
// as it was: a URL that is not "http://" or "https://" with a host (nothing is
// sent), no connection, a certificate that does not pass or a failed TLS
// handshake (nothing is sent), a time-out, a broken transfer, an answer over
// the size limit or with a content encoding (none is asked for), a redirect
// elsewhere, any other status. Cookies are read from and stored into
// ProcessCookieStore(). Needs the application object. Without limits,
// LoginPostLimits() apply.
bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply);
bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply, const CPostLimits& limits);

#pragma once

#include <cstdint>

// Bounds of one form post. The connect time-out is that of the login: every
// attempt together (the first, its retry and the proxies tried in turn) has
// that long to reach the server, so an unreachable server holds the login
// window for one time-out. Over HTTPS, and through a proxy's tunnel, a
// connection counts as made once its TLS handshake is done. The others keep a
// server that accepts the connection but never finishes its answer (silent,
// trickling, flooding or endless) from holding the login window for long or
// growing the post's memory. No post, however it goes, lasts longer than the
// whole-post bound.
struct CPostLimits
{
    int m_nConnectTimeoutMs = 120000;                 // all attempts together, until the first connection
    int m_nConnectRetries = 1;                        // further attempts when no connection was made
    int m_nHeadTimeoutMs = 60000;                     // from the request's sending to the answer's complete head
    int m_nIdleTimeoutMs = 60000;                     // once connected: longest silence
    int m_nTransferTimeoutMs = 180000;                // the whole post from its start, redirects included
    std::int64_t m_nMaxReplyBytes = 4 * 1024 * 1024;  // a longer body, in any transfer encoding, fails the post
    int m_nMaxHeadBytes = 64 * 1024;                  // a longer head (interim answers included) fails the post
    int m_nMaxInterimAnswers = 8;                     // more "1xx" answers before the final one fail the post
    int m_nMaxRedirects = 10;                         // more redirects fail the post (a loop ends here)
};

#pragma once

#include "net/PostCancel.h"
#include "net/PostLimits.h"

#include <QByteArray>

#include <string>

// The limits of every post made without limits of its own (the login's): the
// defaults of CPostLimits unless changed here. Tests shorten them through this
// one path.
const CPostLimits& LoginPostLimits();
void SetLoginPostLimits(const CPostLimits& limits);

// Certificates (PEM) the posts trust besides the system's store, for an
// operator whose servers carry certificates of its own authority. None by
// default.
void SetPostExtraCertificates(const QByteArray& pem);

// Sends one HTTP POST of strBody (byte for byte, as an
// application/x-www-form-urlencoded form) to strUrl
// ("http://server[:port]/object" or "https://server[:port]/object") and waits
// for the answer in a local event loop, so the calling window keeps repainting;
// the caller keeps its own input away meanwhile. Over HTTPS the server's
// certificate must pass the system's checks for the server's name (a name it
// lists among its alternative names, when it lists any).
//
// The request goes the ways the system's proxy setting gives for the address,
// in its order (a proxy, then the next, or straight): a way that cannot be
// reached gives way to the next. A proxy that asks for credentials is answered
// with those known for it (net/ProxyCredentials), and otherwise the user is
// asked once per post; the answer then serves the browser too.
//
// Redirects are decided hop by hop against the address they come from
// (NextRedirectHop): a 301, 302 or 303 asks for the target, on any server, with
// a GET without the form; a 307 or 308 posts the form again, only within the
// same origin or from HTTP up to HTTPS on the same host. Nothing goes from
// HTTPS down to HTTP. Each hop carries the cookies the store holds for its own
// address. A redirect the rule refuses fails the post.
//
// Returns true only when the final answer, after redirects, has a status from
// 200 to 299; its body is then appended to strReply with every line feed
// dropped (carriage returns stay). Every failure gives false and leaves strReply
// as it was: a URL that is not "http://" or "https://" with a host, or that
// carries a user name (nothing is sent), no connection, a certificate that does
// not pass or a failed TLS handshake (nothing is sent), a time-out, a broken or
// truncated transfer, an answer over a size limit or with a content encoding
// (none is asked for), a refused redirect, any other status, a cancel.
// Cookies are read from and stored into ProcessCookieStore(). Needs the
// application object. Without limits, LoginPostLimits() apply.
//
// The body is given as the bytes the server sent, in whatever character set it
// wrote; when pContentType is given it receives the final answer's
// Content-Type field (empty without one), which may name that character set
// (login/LoginReplyText.h reads the reply by it).
bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply);
bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply, const CPostLimits& limits,
              CPostCancel* pCancel = nullptr, std::string* pContentType = nullptr);

#pragma once

#include <QUrl>

// What a redirect answer makes of the post's next request.
enum class ERedirectHop {
    Refused,         // the post fails here; nothing goes to the target
    SameRequest,     // 307, 308: the same method, a post with the form again
    GetWithoutForm,  // 301, 302, 303: a GET without the form, to any origin
};

// How the post may follow a redirect of status nStatus from current (the
// address of the request that got it) to target. The target must be "http" or
// "https" with a host and without user information, and a request on HTTPS
// never leads down to HTTP. A 301, 302 or 303 goes on as a GET without the
// form, to that origin or any other; the cookies it carries are the cookie
// store's for the target. A 307 or 308 keeps the request, the form included, so
// it stays within current's origin (same scheme, host and port), or goes from
// HTTP up to HTTPS on the same host (at the HTTPS port or at current's port):
// the form never goes to another server. Any other status is no redirect.
ERedirectHop NextRedirectHop(const QUrl& current, int nStatus, const QUrl& target);

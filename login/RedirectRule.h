#pragma once

#include <QUrl>

// Whether the post may follow a redirect from the configured server's address
// to target: only within that server's origin (same scheme, host and port), or
// to HTTPS on the same host (at the HTTPS port or at the configured port). The
// form, password included, thus never goes to another server, and no other
// server's answer decides the login.
bool MayFollowRedirect(const QUrl& configured, const QUrl& target);

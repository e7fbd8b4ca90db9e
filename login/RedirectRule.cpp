/*
 * Checks the host first, then scheme and port, and refuses whatever no case admits.
 */
#include "login/RedirectRule.h"

bool MayFollowRedirect(const QUrl& configured, const QUrl& target)
{
    if (!target.isValid() || target.host().isEmpty()
        || target.host().compare(configured.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString scheme = target.scheme().toLower();
    const QString origin = configured.scheme().toLower();
    // A missing port counts as the scheme's default, so HTTPS without one equals HTTPS at 443.
    if (scheme == origin)
        return target.port(scheme == QLatin1String("https") ? 443 : 80)
               == configured.port(origin == QLatin1String("https") ? 443 : 80);
    if (origin == QLatin1String("http") && scheme == QLatin1String("https")) {
        const int nPort = target.port(443);
        // From HTTP at 8080, HTTPS at 443 or 8080 passes; 8443 does not.
        return nPort == 443 || nPort == configured.port(80);
    }
    return false;
}

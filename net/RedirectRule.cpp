/*
 * Judges a redirect from the two addresses and the status alone and keeps no state. The checks on
 * the target and the bar on going from HTTPS to HTTP run before the status is looked at, so they
 * bind the GET hops too; only 307 and 308 go on to the origin test.
 */
#include "net/RedirectRule.h"

namespace {

int portOf(const QUrl& url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// Whether the form, sent again, stays with the server it was posted to.
bool keepsTheForm(const QUrl& current, const QUrl& target)
{
    if (target.host().compare(current.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString scheme = target.scheme().toLower();
    const QString origin = current.scheme().toLower();
    if (scheme == origin)
        return portOf(target) == portOf(current);
    // The schemes differ here: from HTTP at port 8080 the form may go up to HTTPS at 443 or 8080,
    // not at 8443.
    return origin == QLatin1String("http") && (portOf(target) == 443 || portOf(target) == portOf(current));
}

}  // namespace

ERedirectHop NextRedirectHop(const QUrl& current, int nStatus, const QUrl& target)
{
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty() || !target.userInfo().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return ERedirectHop::Refused;
    if (scheme == QLatin1String("http") && current.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return ERedirectHop::Refused;
    switch (nStatus) {
    case 301:
    case 302:
    case 303: return ERedirectHop::GetWithoutForm;
    case 307:
    case 308: return keepsTheForm(current, target) ? ERedirectHop::SameRequest : ERedirectHop::Refused;
    default: return ERedirectHop::Refused;
    }
}

#include "net/ProxyBypass.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

// A glob over the whole text: * any run of characters, ? any one.
bool globMatches(QStringView pattern, QStringView text)
{
    qsizetype nPattern = 0, nText = 0, nStar = -1, nResume = 0;
    while (nText < text.size()) {
        if (nPattern < pattern.size() && (pattern[nPattern] == u'?' || pattern[nPattern] == text[nText])) {
            ++nPattern;
            ++nText;
        } else if (nPattern < pattern.size() && pattern[nPattern] == u'*') {
            nStar = nPattern++;
            nResume = nText;
        } else if (nStar >= 0) {
            nPattern = nStar + 1;
            nText = ++nResume;
        } else {
            return false;
        }
    }
    while (nPattern < pattern.size() && pattern[nPattern] == u'*')
        ++nPattern;
    return nPattern == pattern.size();
}

// Splits "host:port", "[v6]:port", "[v6]" or a bare IPv6 address. False for a
// port that is not 1-65535 in digits.
bool splitPort(const QString& strEntry, QString& strHost, int& nPort)
{
    nPort = -1;
    if (strEntry.startsWith(u'[')) {
        const qsizetype nClose = strEntry.indexOf(u']');
        if (nClose < 0)
            return false;
        strHost = strEntry.mid(1, nClose - 1);
        const QString strRest = strEntry.mid(nClose + 1);
        if (strRest.isEmpty())
            return true;
        if (!strRest.startsWith(u':'))
            return false;
        bool bOk = false;
        nPort = strRest.mid(1).toInt(&bOk);
        return bOk && nPort >= 1 && nPort <= 65535 && !strRest.mid(1).startsWith(u'+');
    }
    if (strEntry.count(u':') > 1) {  // an IPv6 address without brackets has no port
        strHost = strEntry;
        return true;
    }
    const qsizetype nColon = strEntry.indexOf(u':');
    if (nColon < 0) {
        strHost = strEntry;
        return true;
    }
    strHost = strEntry.left(nColon);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString strPort = strEntry.mid(nColon + 1);
    if (!digits.match(strPort).hasMatch())
        return false;
    nPort = strPort.toInt();
    return nPort >= 1 && nPort <= 65535;
}

QString bracketed(const QHostAddress& address)
{
    const QString strText = address.toString();
    return address.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + strText + u']' : strText;
}

}  // namespace

CProxyBypass CProxyBypass::Parse(const QString& strList, QStringList* pUnread)
{
    CProxyBypass bypass;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& strRaw : strList.split(separators, Qt::SkipEmptyParts)) {
        const QString strEntry = strRaw.trimmed();
        if (!strEntry.isEmpty() && !ParseEntry(strEntry, bypass.m_rules) && pUnread)
            pUnread->append(strEntry);
    }
    return bypass;
}

bool CProxyBypass::ParseEntry(QString strEntry, std::vector<CRule>& rules)
{
    strEntry = strEntry.toLower();
    if (strEntry == u"<local>") {
        rules.push_back({CRule::Local, QString(), -1, -1});
        return true;
    }
    if (strEntry.contains(u'/')) {
        const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(strEntry);
        if (subnet.first.isNull())
            return false;
        rules.push_back({CRule::Network, subnet.first.toString(), subnet.second});
        return true;
    }
    QString strHost;
    int nPort = -1;
    if (!splitPort(strEntry, strHost, nPort) || strHost.isEmpty())
        return false;
    const QHostAddress address(strHost);
    if (!address.isNull()) {
        rules.push_back({CRule::Address, address.toString(), -1, nPort});
        return true;
    }
    static const QRegularExpression nameChars(QStringLiteral("^[a-z0-9_*?.-]+$"));
    if (!nameChars.match(strHost).hasMatch())
        return false;
    if (strHost.endsWith(u'.') && strHost.size() > 1)
        strHost.chop(1);
    if (strHost.startsWith(u'.')) {
        rules.push_back({CRule::Pattern, u'*' + strHost, -1, nPort});
    } else if (strHost.contains(u'*') || strHost.contains(u'?')) {
        rules.push_back({CRule::Pattern, strHost, -1, nPort});
    } else {
        rules.push_back({CRule::Pattern, strHost, -1, nPort});
        rules.push_back({CRule::Pattern, QStringLiteral("*.") + strHost, -1, nPort});
    }
    return true;
}

bool CProxyBypass::Matches(const QUrl& url) const
{
    QString strHost = url.host(QUrl::FullyEncoded).toLower();
    if (strHost.endsWith(u'.'))
        strHost.chop(1);
    const QHostAddress address(strHost);
    const int nPort = url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
    for (const CRule& rule : m_rules) {
        if (rule.m_nPort >= 0 && rule.m_nPort != nPort)
            continue;
        switch (rule.m_eKind) {
        case CRule::Local:
            if (address.isNull() && !strHost.contains(u'.'))
                return true;
            break;
        case CRule::Network:
            if (!address.isNull() && address.isInSubnet(QHostAddress(rule.m_strPattern), rule.m_nPrefix))
                return true;
            break;
        case CRule::Address:
            if (!address.isNull() && address.isEqual(QHostAddress(rule.m_strPattern)))
                return true;
            break;
        case CRule::Pattern:
            // Patterns are matched against the host as written in the URL,
            // as the web engine does: "*" passes addresses too.
            if (globMatches(rule.m_strPattern,
                            address.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + strHost + u']' : strHost))
                return true;
            break;
        }
    }
    return false;
}

QStringList CProxyBypass::EngineRules() const
{
    QStringList rules;
    for (const CRule& rule : m_rules) {
        QString strRule;
        switch (rule.m_eKind) {
        case CRule::Local: strRule = QStringLiteral("<local>"); break;
        case CRule::Network: strRule = rule.m_strPattern + u'/' + QString::number(rule.m_nPrefix); break;
        case CRule::Address: strRule = bracketed(QHostAddress(rule.m_strPattern)); break;
        case CRule::Pattern: strRule = rule.m_strPattern; break;
        }
        if (rule.m_nPort >= 0)
            strRule += u':' + QString::number(rule.m_nPort);
        rules.append(strRule);
    }
    return rules;
}

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

// The addresses a proxy setting sends straight to the server (no_proxy), as
// rules the login post and the web engine both apply. Each entry of the list
// (separated by commas or semicolons, blanks around it dropped, names without
// regard to case) is one of:
//   *                      every address
//   example.com            that name and every name below it
//   .example.com, *.example.com
//                          every name below it (not the name itself)
//   a pattern with * or ?  the names it matches as a whole
//   10.1.2.3, [fe80::1], ::1
//                          that address, when the URL names it literally
//   10.0.0.0/8, fd00::/8   the addresses of that network named literally
//   <local>                names without a dot
// A name or address may end in ":port" (an IPv6 address then in brackets):
// only that port then. Entries that are none of these are left out (the
// proxy is used); ParseProxyBypass reports them.
class CProxyBypass
{
public:
    // Reads a no_proxy list; the entries it cannot read are added to
    // *pUnread when given.
    static CProxyBypass Parse(const QString& strList, QStringList* pUnread = nullptr);

    bool Matches(const QUrl& url) const;
    bool IsEmpty() const { return m_rules.empty(); }

    // The same rules in the web engine's notation for its bypass list
    // (--proxy-bypass-list), separated by semicolons.
    QStringList EngineRules() const;

private:
    struct CRule
    {
        enum EKind { Pattern, Address, Network, Local };
        EKind m_eKind = Pattern;
        QString m_strPattern;  // lower case; an address in its canonical text
        int m_nPrefix = -1;    // Network: the prefix length
        int m_nPort = -1;      // -1: any port
    };
    static bool ParseEntry(QString strEntry, std::vector<CRule>& rules);

    std::vector<CRule> m_rules;
};

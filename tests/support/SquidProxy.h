#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One request as squid logged it in its access log.
struct CSquidRequest
{
    std::string m_strMethod;  // "GET", "POST", "CONNECT", ...
    std::string m_strUrl;     // the absolute URL with its query; "host:port" for CONNECT
    int m_nStatus = 0;        // the HTTP status squid returned to the client; 0 when it sent none
    std::string m_strUser;  // the user name the client gave, escaped by squid (also when refused with 407); "-" if none
};

// A real HTTP proxy for one test: Debian's squid on 127.0.0.1, with a private
// configuration, hosts file and logs in a temporary directory, no cache, and
// optionally authentication (Basic, NTLM, Negotiate). Every port may be reached through it, by
// plain requests and by CONNECT. Stopped (and waited for) by the destructor.
class CSquidProxy
{
public:
    // Sign-in schemes squid offers, in the order of its Proxy-Authenticate
    // fields. Basic checks the password (basic_ncsa_auth); NTLM takes any
    // (ntlm_fake_auth, logged as the user it names); Negotiate is Kerberos
    // (negotiate_kerberos_auth), which without a KDC no client can answer.
    enum EScheme { Basic, Ntlm, Negotiate };

    struct COptions
    {
        // Both empty: no authentication. Otherwise squid answers 407 unless the
        // request carries these credentials in one of the schemes.
        std::string strUser, strPassword;
        // Name -> address, resolved by squid from its own hosts file. Other
        // names (besides localhost) fail after a second: there is no DNS.
        std::vector<std::pair<std::string, std::string>> hosts;
        std::vector<EScheme> schemes{Basic};
    };

    explicit CSquidProxy(COptions options);
    ~CSquidProxy();
    CSquidProxy(const CSquidProxy&) = delete;
    CSquidProxy& operator=(const CSquidProxy&) = delete;

    // Starts squid and waits until it accepts connections. False, with the
    // reason in *pWhy, when squid is missing or does not come up.
    bool Start(std::string* pWhy);
    // Stops squid (SIGTERM, then SIGKILL) and waits for it; the log stays.
    void Stop();

    quint16 Port() const { return m_nPort; }
    // "http://127.0.0.1:<port>"
    std::string Url() const;

    // The requests logged so far, oldest first. Squid logs a request when its
    // transaction ends: a moment after the client has the answer, and for
    // CONNECT when the tunnel closes. Connections closed before a request are
    // left out.
    std::vector<CSquidRequest> Requests() const;
    // Waits, running the event loop, until at least nCount requests are
    // logged or nTimeoutMs pass; returns those logged by then.
    std::vector<CSquidRequest> WaitForRequests(std::size_t nCount, int nTimeoutMs = 10000) const;

private:
    bool WriteFiles(std::string* pWhy);
    bool WriteConfig(std::string* pWhy);
    bool GiveFilesToSquidUser(std::string* pWhy);
    // The last lines squid wrote to its cache log and to the terminal.
    std::string LogTail() const;

    COptions m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_nPort = 0;
};

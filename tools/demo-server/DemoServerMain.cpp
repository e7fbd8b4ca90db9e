// The demo operator server. Usage:
//   demo-server [--port N] [--track-port N] [--accounts FILE] [--settings FILE] [--log FILE]
//               [--form-charset NAME] [--reply-charset NAME] [--reply-content-type TYPE]
//               [--tls [--cert-out FILE]] [--sessions FILE] [--fault-file FILE]
// The operator site (login page and module pages) listens on 127.0.0.1:N
// (default 8480), the tracking application on 127.0.0.1:N (default 89). With
// --tls the operator site speaks HTTPS with a self-signed certificate made at
// start (written as PEM to the --cert-out file, for clients to trust); the
// tracking application stays on plain HTTP. Port 0
// picks a free port; the ports in use are reported on standard error. Every
// request is logged as one JSON line to standard output or to the log file.
// Form and query values are read as UTF-8, or in the character set that
// --form-charset names (GBK for servers written for Chinese Windows clients).
// The login reply is written in that character set too, or in the one
// --reply-charset names, and says so in its Content-Type unless
// --reply-content-type gives that field.
// --sessions keeps the sessions in a file, so that a restarted server knows
// them; --fault-file makes module pages fail while the file says so
// (FaultFile.h). SIGINT or SIGTERM stops the server cleanly.

#include "DemoAccounts.h"
#include "DemoSite.h"
#include "FormFields.h"
#include "LoginReplyCharset.h"
#include "OperatorSite.h"
#include "RequestLog.h"
#include "SelfSignedCertificate.h"
#include "TrackingSite.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

struct COptions
{
    int m_nPort = 8480;
    int m_nTrackPort = 89;
    std::string m_strAccounts = DEMO_SERVER_DATA_DIR "/accounts.json";
    std::string m_strSettings = DEMO_SERVER_DATA_DIR "/Setting.ini";
    std::string m_strLog;
    bool m_bTls = false;
    std::string m_strCertOut;
    std::string m_strFormCharset = "UTF-8";
    std::string m_strReplyCharset;  // the form's when empty
    std::string m_strSessions;
    std::string m_strFaultFile;
};

constexpr const char* kUsage = "usage: demo-server [--port N] [--track-port N] [--accounts FILE] [--settings FILE]"
                               " [--log FILE] [--form-charset NAME] [--reply-charset NAME]"
                               " [--reply-content-type TYPE] [--tls [--cert-out FILE]] [--sessions FILE]"
                               " [--fault-file FILE]\n";

bool parsePort(const char* pszText, int& nPort)
{
    char* pEnd = nullptr;
    const long nValue = std::strtol(pszText, &pEnd, 10);
    if (*pszText == '\0' || *pEnd != '\0' || nValue < 0 || nValue > 65535)
        return false;
    nPort = static_cast<int>(nValue);
    return true;
}

bool parseOptions(int argc, char** argv, COptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string strOption = argv[i];
        if (strOption == "--tls") {
            options.m_bTls = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* pszValue = argv[++i];
        if (strOption == "--port" && parsePort(pszValue, options.m_nPort))
            continue;
        if (strOption == "--track-port" && parsePort(pszValue, options.m_nTrackPort))
            continue;
        if (strOption == "--accounts")
            options.m_strAccounts = pszValue;
        else if (strOption == "--settings")
            options.m_strSettings = pszValue;
        else if (strOption == "--log")
            options.m_strLog = pszValue;
        else if (strOption == "--cert-out")
            options.m_strCertOut = pszValue;
        else if (strOption == "--form-charset")
            options.m_strFormCharset = pszValue;
        else if (strOption == "--reply-charset")
            options.m_strReplyCharset = pszValue;
        else if (strOption == "--sessions")
            options.m_strSessions = pszValue;
        else if (strOption == "--fault-file")
            options.m_strFaultFile = pszValue;
        else if (strOption == "--reply-content-type")
            SetReplyContentType(pszValue);
        else
            return false;
    }
    // A server that reads forms in a character set answers in it, unless told
    // otherwise: the operators' servers use one code page both ways.
    const std::string& strReplyCharset =
        options.m_strReplyCharset.empty() ? options.m_strFormCharset : options.m_strReplyCharset;
    return SetFormCharset(options.m_strFormCharset) && SetReplyCharset(strReplyCharset)
           && (options.m_bTls || options.m_strCertOut.empty());
}

// The operator site's server: plain HTTP, or HTTPS with a certificate made now
// (written to strCertOut when one is named). Nothing when TLS cannot be set up.
std::unique_ptr<httplib::Server> makeOperatorServer(const COptions& options, std::string& strScheme)
{
    strScheme = "http";
    if (!options.m_bTls)
        return std::make_unique<httplib::Server>();
    CSelfSignedCertificate certificate;
    std::string strError;
    if (!certificate.Make(strError)) {
        std::cerr << "demo-server: " << strError << "\n";
        return nullptr;
    }
    if (!options.m_strCertOut.empty()) {
        std::ofstream out(options.m_strCertOut, std::ios::binary | std::ios::trunc);
        if (!(out << certificate.Pem()) || !out.flush()) {
            std::cerr << "demo-server: cannot write the certificate to " << options.m_strCertOut << "\n";
            return nullptr;
        }
    }
    // The server keeps its own references to the key and certificate.
    auto pServer = std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
    if (!pServer->is_valid()) {
        std::cerr << "demo-server: cannot set up TLS\n";
        return nullptr;
    }
    std::cerr << "demo-server: certificate SHA-256 " << certificate.Fingerprint()
              << (options.m_strCertOut.empty() ? std::string() : ", written to " + options.m_strCertOut) << "\n";
    strScheme = "https";
    return pServer;
}

// Binds to 127.0.0.1; returns the port bound, or -1. The library's default
// options share a port with another listener on it (SO_REUSEPORT), which would
// split the requests between two servers: a port in use must fail instead.
int bindLocal(httplib::Server& server, int nPort)
{
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    if (nPort == 0)
        return server.bind_to_any_port("127.0.0.1");
    return server.bind_to_port("127.0.0.1", nPort) ? nPort : -1;
}

// Serves a bound server on a thread of its own until Stop.
class CListener
{
public:
    explicit CListener(httplib::Server& server)
        : m_server(server), m_thread([this] {
              m_server.listen_after_bind();
              m_bEnded = true;
          })
    {
        // A stop before the server runs would be lost, so wait until it does.
        while (!m_server.is_running() && !m_bEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop()
    {
        m_server.stop();
        m_thread.join();
    }

private:
    httplib::Server& m_server;
    std::atomic<bool> m_bEnded = false;
    std::thread m_thread;
};

}  // namespace

int main(int argc, char** argv)
{
    COptions options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    CDemoAccounts accounts;
    CDemoSite site;
    CRequestLog log;
    std::string strError;
    if (!accounts.Load(options.m_strAccounts, strError) || !site.Load(options.m_strSettings, strError)) {
        std::cerr << "demo-server: " << strError << "\n";
        return 1;
    }
    if (!log.Open(options.m_strLog)) {
        std::cerr << "demo-server: cannot write the log file " << options.m_strLog << "\n";
        return 1;
    }

    // The signals are taken by sigwait below; the server threads must not get them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string strScheme;
    const std::unique_ptr<httplib::Server> pOperatorServer = makeOperatorServer(options, strScheme);
    if (!pOperatorServer)
        return 1;
    httplib::Server& operatorServer = *pOperatorServer;
    httplib::Server trackingServer;
    CSessionTable sessions;
    if (!options.m_strSessions.empty() && !sessions.KeepIn(options.m_strSessions, strError)) {
        std::cerr << "demo-server: " << strError << "\n";
        return 1;
    }
    CFaultFile faults;
    faults.SetPath(options.m_strFaultFile);
    COperatorSite operatorSite(accounts, site, sessions, faults);
    CTrackingSite trackingSite(accounts, faults);
    // Forms and queries here are small; a bigger body is refused before it is read.
    operatorServer.set_payload_max_length(1024 * 1024);
    trackingServer.set_payload_max_length(1024 * 1024);
    operatorSite.Register(operatorServer);
    trackingSite.Register(trackingServer);
    operatorServer.set_logger(
        [&log](const auto& request, const auto& response) { log.Write("operator", request, response); });
    trackingServer.set_logger(
        [&log](const auto& request, const auto& response) { log.Write("tracking", request, response); });

    const int nPort = bindLocal(operatorServer, options.m_nPort);
    if (nPort < 0) {
        std::cerr << "demo-server: cannot listen on 127.0.0.1:" << options.m_nPort << " for the operator site\n";
        return 1;
    }
    const int nTrackPort = bindLocal(trackingServer, options.m_nTrackPort);
    std::cerr << "demo-server: operator site on " << strScheme << "://127.0.0.1:" << nPort << site.m_strLoginPath
              << "\n";
    if (nTrackPort < 0)
        std::cerr << "demo-server: cannot listen on 127.0.0.1:" << options.m_nTrackPort
                  << " for the tracking application (it is in use, or below 1024 without privileges; see --track-port);"
                     " going on without it\n";
    else
        std::cerr << "demo-server: tracking application on http://127.0.0.1:" << nTrackPort << CTrackingSite::kLoginPath
                  << "\n";

    CListener operatorListener(operatorServer);
    std::optional<CListener> trackingListener;
    if (nTrackPort >= 0)
        trackingListener.emplace(trackingServer);
    std::cerr << "demo-server: ready" << std::endl;

    int nSignal = 0;
    sigwait(&stopSignals, &nSignal);
    operatorListener.Stop();
    if (trackingListener)
        trackingListener->Stop();
    std::cerr << "demo-server: stopped" << std::endl;
    return 0;
}

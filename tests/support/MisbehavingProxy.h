#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP proxy on 127.0.0.1 that refuses every request (CONNECT or a plain
// one) with a 407 that misbehaves on purpose. It runs on threads of its own, so
// it goes on sending whatever the thread of the client under test does.
class CMisbehavingProxy
{
public:
    enum EAnswer {
        // A 407 offering Basic with a body of m_nBodyBytes announced by its
        // Content-Length, sent as fast as the client takes it.
        FloodWithLength,
        // A 407 offering Basic with a chunked body that never ends.
        FloodChunked,
        // A 407 offering Basic with a body of m_nBodyBytes, one byte every
        // m_nTrickleMs; after m_nQuickAnswers requests, a body that never ends.
        Trickle,
        // A bare 407 offering NTLM, without a challenge, to every request (an
        // NTLM type-1 message included); the connection is closed after it.
        BareNtlm,
    };
    struct COptions
    {
        EAnswer m_eAnswer = FloodWithLength;
        std::int64_t m_nBodyBytes = 0;
        int m_nTrickleMs = 0;
        int m_nQuickAnswers = 0;
    };

    explicit CMisbehavingProxy(COptions options);
    ~CMisbehavingProxy();
    CMisbehavingProxy(const CMisbehavingProxy&) = delete;
    CMisbehavingProxy& operator=(const CMisbehavingProxy&) = delete;

    // Listens on a free port; false when none can be bound.
    bool Start();
    unsigned short Port() const { return m_nPort; }
    // "http://127.0.0.1:<port>"
    QByteArray Url() const;

    // Request heads received so far, on all connections.
    int Requests() const { return m_nRequests.load(); }
    // Bytes of answers the client took so far.
    std::int64_t BytesSent() const { return m_nBytesSent.load(); }

private:
    void Accept();
    void Serve(int nSocket);
    bool SendAll(int nSocket, const QByteArray& bytes);
    // Sleeps nMs unless the proxy stops meanwhile; false when it stops.
    bool Pause(int nMs);

    const COptions m_options;
    int m_nListen = -1;
    unsigned short m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nRequests{0};
    std::atomic<std::int64_t> m_nBytesSent{0};
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

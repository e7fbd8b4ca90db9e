/*
 * Answers each request head with a 407 whose body floods, trickles or is missing, using blocking
 * sockets. Start launches one accepting thread, which launches a serving thread per connection;
 * Serve reads a head, skips its body and sends the answer selected in the options. The mutex
 * guards the lists of sockets and threads, and the atomic counters can be read from the test's
 * thread at any time. Shutting down relies on the stop flag together with shutdown() on the
 * sockets, which wakes threads blocked in a read or write.
 */
#include "support/MisbehavingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// The framing consists of whole header lines, each with its own "\r\n"; the last "\r\n" added here
// is the blank line that ends the head.
QByteArray refusal(const char* pszScheme, const QByteArray& framing)
{
    return QByteArray("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: ") + pszScheme + "\r\n"
           + framing + "\r\n";
}

}  // namespace

CMisbehavingProxy::CMisbehavingProxy(COptions options) : m_options(options) {}

CMisbehavingProxy::~CMisbehavingProxy()
{
    {
        // The flag is set under the mutex so that a thread entering Pause cannot miss the wake-up.
        // A connection accepted after this block is not shut down here, but its thread finds the
        // flag set and ends at once.
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
        for (int nSocket : m_sockets)
            shutdown(nSocket, SHUT_RDWR);
    }
    m_stopped.notify_all();
    // The acceptor is joined first because it adds to both lists; after that they no longer change
    // and can be walked without the lock. Sockets are closed only when no thread uses them any
    // more, so their numbers cannot be reused under a running thread.
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread& thread : m_threads)
        thread.join();
    for (int nSocket : m_sockets)
        close(nSocket);
    if (m_nListen >= 0)
        close(m_nListen);
}

bool CMisbehavingProxy::Start()
{
    m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    if (m_nListen < 0 || bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(m_nListen, 64) != 0 || getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
        return false;
    m_nPort = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { Accept(); });
    return true;
}

QByteArray CMisbehavingProxy::Url() const
{
    return "http://127.0.0.1:" + QByteArray::number(m_nPort);
}

void CMisbehavingProxy::Accept()
{
    while (!m_bStop) {
        pollfd listening{m_nListen, POLLIN, 0};
        // The 50 ms limit lets the loop notice the stop flag even when no client connects.
        if (poll(&listening, 1, 50) <= 0)
            continue;
        const int nSocket = accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (nSocket < 0)
            continue;
        const std::lock_guard lock(m_mutex);
        m_sockets.push_back(nSocket);
        m_threads.emplace_back([this, nSocket] { Serve(nSocket); });
    }
}

void CMisbehavingProxy::Serve(int nSocket)
{
    QByteArray received;
    char buffer[4096];
    while (!m_bStop) {
        // One request head (a plain request's form is small and comes with it).
        const qsizetype nEnd = received.indexOf("\r\n\r\n");
        if (nEnd < 0) {
            const ssize_t nRead = recv(nSocket, buffer, sizeof buffer, 0);
            if (nRead <= 0)
                break;
            received.append(buffer, nRead);
            continue;
        }
        const QByteArray head = received.left(nEnd);
        received.remove(0, nEnd + 4);
        // The match is 17 characters long, line break included. In "POST /
        // HTTP/1.1\r\nContent-Length: 5" it starts at 15, so the value is read from 32 on. As the
        // head was cut before its blank line, the last header has no line end, and the value then
        // runs to the end of the head.
        const qsizetype nLength = head.toLower().indexOf("\r\ncontent-length:");
        if (nLength >= 0) {
            const qsizetype nLine = head.indexOf('\r', nLength + 2);
            received.remove(0, head.mid(nLength + 17, nLine < 0 ? -1 : nLine - nLength - 17).trimmed().toLongLong());
        }
        // The count covers all connections, so a client that reconnects does not start again at 1.
        const int nRequest = ++m_nRequests;
        const std::int64_t nBody = m_options.m_nBodyBytes;
        switch (m_options.m_eAnswer) {
        case FloodWithLength: {
            if (!SendAll(nSocket,
                         refusal("Basic realm=\"rogue\"", "Content-Length: " + QByteArray::number(nBody) + "\r\n")))
                return;
            const QByteArray piece(64 * 1024, 'x');
            // The last piece is cut to fit: a body of 100000 bytes goes out as 65536 and then
            // 34464.
            for (std::int64_t nSent = 0; nSent < nBody; nSent += piece.size())
                if (!SendAll(nSocket,
                             piece.left(static_cast<qsizetype>(std::min<std::int64_t>(piece.size(), nBody - nSent)))))
                    return;
            break;
        }
        case FloodChunked: {
            if (!SendAll(nSocket, refusal("Basic realm=\"rogue\"", "Transfer-Encoding: chunked\r\n")))
                return;
            // The chunk size is hexadecimal: 10000 stands for the 65536 bytes that follow. The
            // closing chunk of size 0 is never sent, so the body ends only when sending fails.
            const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
            while (SendAll(nSocket, chunk)) {
            }
            return;
        }
        case Trickle: {
            // With m_nQuickAnswers at 2, requests 1 and 2 get a body that ends and the third gets
            // the endless one.
            const bool bEndless = nRequest > m_options.m_nQuickAnswers;
            // The endless body announces a length within any body bound, which
            // it takes hours to reach.
            const QByteArray framing = "Content-Length: " + QByteArray::number(bEndless ? 1000000 : nBody) + "\r\n";
            if (!SendAll(nSocket, refusal("Basic realm=\"rogue\"", framing)))
                return;
            for (std::int64_t nSent = 0; bEndless || nSent < nBody; ++nSent)
                if (!Pause(m_options.m_nTrickleMs) || !SendAll(nSocket, "x"))
                    return;
            break;
        }
        case BareNtlm:
            SendAll(nSocket, refusal("NTLM", "Content-Length: 0\r\nConnection: close\r\n"));
            shutdown(nSocket, SHUT_RDWR);
            return;
        }
    }
}

bool CMisbehavingProxy::SendAll(int nSocket, const QByteArray& bytes)
{
    for (qsizetype nDone = 0; nDone < bytes.size();) {
        // send() may take only part of the bytes, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns a connection closed by the client into an error result instead of a
        // SIGPIPE that would end the test process.
        const ssize_t nSent = send(nSocket, bytes.constData() + nDone, bytes.size() - nDone, MSG_NOSIGNAL);
        if (nSent <= 0 || m_bStop)
            return false;
        nDone += nSent;
        m_nBytesSent += nSent;
    }
    return true;
}

bool CMisbehavingProxy::Pause(int nMs)
{
    std::unique_lock lock(m_mutex);
    // wait_for returns the predicate's value, true when the proxy stops and false when the time
    // has run out, hence the negation.
    return !m_stopped.wait_for(lock, std::chrono::milliseconds(nMs), [this] { return m_bStop.load(); });
}

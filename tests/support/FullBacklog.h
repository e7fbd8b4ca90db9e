#pragma once

#include <QFile>
#include <QtGlobal>

#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A listening socket whose accept queue is full: the kernel drops further
// connection requests, as a firewall that drops them would, so a connect
// waits until the client gives up. On the IPv4 or the IPv6 loopback address,
// at a port of the system's choice or the one given.
class CFullBacklog
{
public:
    explicit CFullBacklog(bool bIpv6 = false, quint16 nPort = 0)
    {
        sockaddr_storage storage{};
        socklen_t nLength = 0;
        if (bIpv6) {
            auto* pAddress = reinterpret_cast<sockaddr_in6*>(&storage);
            pAddress->sin6_family = AF_INET6;
            pAddress->sin6_addr = in6addr_loopback;
            pAddress->sin6_port = htons(nPort);
            nLength = sizeof(sockaddr_in6);
        } else {
            auto* pAddress = reinterpret_cast<sockaddr_in*>(&storage);
            pAddress->sin_family = AF_INET;
            pAddress->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            pAddress->sin_port = htons(nPort);
            nLength = sizeof(sockaddr_in);
        }
        auto* pAddress = reinterpret_cast<sockaddr*>(&storage);
        m_fdListen = socket(pAddress->sa_family, SOCK_STREAM, 0);
        const int nOnly = 1;
        if (bIpv6)
            setsockopt(m_fdListen, IPPROTO_IPV6, IPV6_V6ONLY, &nOnly, sizeof nOnly);
        if (bind(m_fdListen, pAddress, nLength) != 0 || listen(m_fdListen, 0) != 0
            || getsockname(m_fdListen, pAddress, &nLength) != 0)
            return;
        m_nPort = ntohs(bIpv6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                              : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
        // A backlog of 0 still queues one connection; two more fill the queue
        // and the half-open list for good measure.
        for (int i = 0; i < 3; ++i) {
            const int fd = socket(pAddress->sa_family, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, pAddress, nLength);
            m_fillers.push_back(fd);
        }
    }
    ~CFullBacklog()
    {
        for (int fd : m_fillers)
            close(fd);
        close(m_fdListen);
    }
    int Port() const { return m_nPort; }

private:
    int m_fdListen = -1;
    int m_nPort = 0;
    std::vector<int> m_fillers;
};

// Whether the system drops connection requests to a full accept queue (the
// default) rather than refusing them.
inline bool FullBacklogDrops()
{
    QFile abortOnOverflow("/proc/sys/net/ipv4/tcp_abort_on_overflow");
    return !abortOnOverflow.open(QIODevice::ReadOnly) || abortOnOverflow.readAll().trimmed() == "0";
}

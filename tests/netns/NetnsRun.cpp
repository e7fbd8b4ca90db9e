// netns-run PROGRAM [ARGS...]: runs PROGRAM in a network namespace of its own
// with only the loopback interface, brought up. Tests that bind fixed ports (the
// tracking application's port 89) then own every port: they cannot collide with
// each other, with a second test run or with a demo left running, and reach no
// address outside the machine.
//
// As root the namespace is made directly; otherwise inside a user namespace of
// its own where the kernel allows one, with low ports opened to the user. When
// neither works the program still runs, with TARVIK_NETNS_UNAVAILABLE set to the
// reason, so that the tests needing the namespace skip with that message.
//
// Inside the namespace the program also gets a hosts file of its own (bound
// over /etc/hosts in a private mount namespace): the system's names for
// loopback and names only tests use, such as dualstack.test, which has an IPv6
// and an IPv4 loopback address. Where that cannot be made,
// TARVIK_PRIVATE_HOSTS_UNAVAILABLE gives the reason.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeFile(const char* pszPath, const std::string& strText)
{
    const int fd = open(pszPath, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bOk = write(fd, strText.data(), strText.size()) == static_cast<ssize_t>(strText.size());
    close(fd);
    return bOk;
}

bool bringLoopbackUp()
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool bOk = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (bOk) {
        request.ifr_flags |= IFF_UP;
        bOk = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    close(fd);
    return bOk;
}

// A user namespace that maps the caller to itself, then the network namespace
// inside it. The user keeps its own identity; ports below 1024 are opened to it
// in the new network namespace only.
bool enterUserAndNetworkNamespace(std::string& strWhy)
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
        strWhy = std::string("no user namespace either: ") + std::strerror(errno);
        return false;
    }
    if (!writeFile("/proc/self/setgroups", "deny")
        || !writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1")
        || !writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
        strWhy = std::string("cannot map the user into its namespace: ") + std::strerror(errno);
        return false;
    }
    if (!writeFile("/proc/sys/net/ipv4/ip_unprivileged_port_start", "0")) {
        strWhy = std::string("cannot open low ports in the namespace: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// The names tests resolve through the system's resolver, as the client does.
constexpr char kHosts[] = "127.0.0.1 localhost\n"
                          "::1 localhost ip6-localhost ip6-loopback\n"
                          "::1 dualstack.test\n"
                          "127.0.0.1 dualstack.test\n";

bool usePrivateHosts(std::string& strWhy)
{
    char szPath[] = "/tmp/netns-run-hosts-XXXXXX";
    const int fd = mkstemp(szPath);
    if (fd < 0) {
        strWhy = std::string("cannot write a hosts file: ") + std::strerror(errno);
        return false;
    }
    const bool bWritten = write(fd, kHosts, sizeof kHosts - 1) == static_cast<ssize_t>(sizeof kHosts - 1);
    fchmod(fd, 0644);
    close(fd);
    // Mounts made here stay in this process's namespace and vanish with it.
    const bool bMounted = bWritten && unshare(CLONE_NEWNS) == 0
                          && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                          && mount(szPath, "/etc/hosts", nullptr, MS_BIND, nullptr) == 0;
    if (!bMounted)
        strWhy = std::string("cannot put a hosts file of its own in place: ") + std::strerror(errno);
    // The mount holds the file; its name is no longer needed.
    unlink(szPath);
    return bMounted;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: netns-run PROGRAM [ARGS...]\n");
        return 2;
    }
    std::string strWhy;
    bool bPrivate = unshare(CLONE_NEWNET) == 0;
    if (!bPrivate) {
        strWhy = std::string("cannot make a network namespace (") + std::strerror(errno) + "); ";
        std::string strUserWhy;
        bPrivate = enterUserAndNetworkNamespace(strUserWhy);
        strWhy += strUserWhy;
    }
    if (bPrivate && !bringLoopbackUp()) {
        // The process is already in the new namespace: without loopback nothing
        // can be served there, so say so rather than fail on every connection.
        std::fprintf(stderr, "netns-run: cannot bring the loopback interface up: %s\n", std::strerror(errno));
        return 125;
    }
    if (bPrivate) {
        setenv("TARVIK_NETNS", "private", 1);
        std::string strHostsWhy;
        if (!usePrivateHosts(strHostsWhy))
            setenv("TARVIK_PRIVATE_HOSTS_UNAVAILABLE", strHostsWhy.c_str(), 1);
    } else
        setenv("TARVIK_NETNS_UNAVAILABLE", strWhy.c_str(), 1);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "netns-run: cannot run %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}

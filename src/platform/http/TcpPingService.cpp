/*
 * Tests whether a host answers by opening a TCP connection without waiting for it. start() parses
 * the address and begins the connect; the returned probe owns the socket and checks on each
 * isDone() whether the connect has ended. The first outcome is final: the socket is closed and
 * later calls repeat the stored result.
 */
#include "platform/http/TcpPingService.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace inkvale {

namespace {

class TcpPingProbe final : public PingProbe {
public:
    explicit TcpPingProbe(int socket) : socket_(socket) {}
    TcpPingProbe(const TcpPingProbe&) = delete;
    TcpPingProbe& operator=(const TcpPingProbe&) = delete;
    TcpPingProbe(TcpPingProbe&&) = delete;
    TcpPingProbe& operator=(TcpPingProbe&&) = delete;
    ~TcpPingProbe() override {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }

    bool isDone() override {
        if (done_ || socket_ < 0) {
            return done_;
        }
        // A connecting socket reports an event once the attempt ends, in success or failure. The
        // zero timeout makes this a mere look, and a poll error simply leaves the question for the
        // next call.
        pollfd watch{socket_, POLLOUT, 0};
        if (::poll(&watch, 1, 0) <= 0) {
            return false;
        }
        int error = 0;
        socklen_t length = sizeof(error);
        // SO_ERROR tells the two apart: 0 when connected, ECONNREFUSED for example when refused.
        if (::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
            done_ = true;
        }
        // Answered or failed, the socket has nothing more to say.
        ::close(socket_);
        // Keeps the destructor from closing a descriptor number that may have been reused.
        socket_ = -1;
        return done_;
    }

private:
    int socket_;
    bool done_ = false;
};

// A probe that never answers: the ping could not even start.
class SilentProbe final : public PingProbe {
public:
    bool isDone() override { return false; }
};

// A non-blocking socket connecting to the address; -1 when it cannot start.
int startConnect(const sockaddr* address, socklen_t length, int family) {
    const int socket = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return -1;
    }
    // EINPROGRESS is the normal reply to a non-blocking connect still under way.
    if (::connect(socket, address, length) != 0 && errno != EINPROGRESS) {
        ::close(socket);
        return -1;
    }
    return socket;
}

}  // namespace

std::unique_ptr<PingProbe> TcpPingService::start(std::string_view host, std::uint16_t port) {
    // inet_pton needs zero-terminated text, which a string_view does not promise.
    const std::string text(host);
    int socket = -1;
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    // IPv4 is tried first, then IPv6; "localhost" parses as neither, so socket stays -1 and a
    // SilentProbe is returned.
    if (::inet_pton(AF_INET, text.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        socket = startConnect(reinterpret_cast<const sockaddr*>(&v4), sizeof(v4), AF_INET);
    } else if (::inet_pton(AF_INET6, text.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        socket = startConnect(reinterpret_cast<const sockaddr*>(&v6), sizeof(v6), AF_INET6);
    }
    if (socket < 0) {
        return std::make_unique<SilentProbe>();
    }
    return std::make_unique<TcpPingProbe>(socket);
}

}  // namespace inkvale

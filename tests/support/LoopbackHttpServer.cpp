/*
 * Serves HTTP to the program under test from inside the test itself, with no thread of its own:
 * sockets are non-blocking and work is done only when poll() is called. Each round accepts new
 * connections and then takes every open one as far as it can go through reading, answering and
 * sending, with the progress kept in its Connection. Every complete request is also stored in
 * requests_, and the answer comes from the handler registered for its method and path. A
 * connection carries one request and is then closed. The server can be stopped and started again
 * on the same port.
 */
#include "support/LoopbackHttpServer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace inkvale::test {

namespace {

// The limit covers the head and body of one request together. A connection that goes over it is
// closed without an answer.
constexpr std::size_t MAX_REQUEST_BYTES = std::size_t{1024} * 1024U;

std::string reasonPhrase(long status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Changes ASCII letters only, independent of the locale, which is enough for header names.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::uint16_t port) : port_(port) {
    listen();
}

// stop() can leave a bound socket in reserved_ to hold the port, so that one is closed after it.
LoopbackHttpServer::~LoopbackHttpServer() {
    stop();
    if (reserved_ >= 0) {
        ::close(reserved_);
    }
}

// Uses the socket that stop() kept bound, if there is one, and binds a new one otherwise. On
// success the descriptor moves from reserved_ to listener_, so just one of the two owns it.
void LoopbackHttpServer::listen() {
    if (reserved_ < 0) {
        reserved_ = bindPort(port_);
    }
    if (::listen(reserved_, 64) != 0) {
        throw std::runtime_error("test server: cannot listen on port " + std::to_string(port_) +
                                 ": " + std::strerror(errno));
    }
    listener_ = std::exchange(reserved_, -1);
}

int LoopbackHttpServer::bindPort(std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        throw std::runtime_error(std::string("test server: no socket: ") + std::strerror(errno));
    }
    // Lets the port be bound again while old connections to it are still in TIME_WAIT, as happens
    // on a restart.
    const int reuse = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // The text is taken before close(), which may overwrite errno.
        const std::string why = std::strerror(errno);
        ::close(socket);
        throw std::runtime_error("test server: cannot bind port " + std::to_string(port) + ": " +
                                 why);
    }
    // With port 0 the system picks a free port. Reading it back into port_ gives baseUrl() the
    // real number and makes a later restart use the same one.
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    return socket;
}

// Open connections are dropped, answered or not. The listener must be closed before the port is
// bound again, and a second call finds no listener and leaves the reservation alone.
void LoopbackHttpServer::stop() {
    for (Connection& connection : connections_) {
        ::close(connection.socket);
    }
    connections_.clear();
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
        // The port stays bound without listening: connections to it are refused, and no other
        // test's server can take it before start().
        try {
            reserved_ = bindPort(port_);
        } catch (const std::runtime_error&) {
            // Without a reservation, start() tries to bind the port again itself.
            reserved_ = -1;
        }
    }
}

void LoopbackHttpServer::start() {
    if (listener_ < 0) {
        listen();
    }
}

std::string LoopbackHttpServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void LoopbackHttpServer::route(const std::string& method, const std::string& path, long status,
                               std::string body) {
    // A fixed answer is a handler that ignores the request and returns a fresh copy of the body
    // each time, so it can serve any number of requests.
    route(method, path, [status, body = std::move(body)](const Request&) {
        return Response{status, body, "text/plain; charset=utf-8"};
    });
}

void LoopbackHttpServer::route(const std::string& method, const std::string& path,
                               Handler handler) {
    // The key looks like "GET /path", without the query. Registering the same pair again replaces
    // the earlier handler.
    routes_[method + " " + path] = std::move(handler);
}

// Counts requests that have been read whole but not answered, which is where connections stay
// while holding_ is set.
int LoopbackHttpServer::waitingAnswers() const {
    return static_cast<int>(
        std::count_if(connections_.begin(), connections_.end(),
                      [](const Connection& c) { return c.requestRead && !c.answered; }));
}

void LoopbackHttpServer::poll() {
    if (listener_ < 0) {
        return;
    }
    // New connections are accepted before the loop, so one whose request has already arrived can
    // be answered in this same round.
    acceptAll();
    std::vector<Connection> open;
    for (Connection& connection : connections_) {
        if (serve(connection)) {
            open.push_back(std::move(connection));
        } else {
            ::close(connection.socket);
        }
    }
    connections_ = std::move(open);
}

void LoopbackHttpServer::acceptAll() {
    while (true) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // Having no more pending connections is reported as an error on a non-blocking socket, and
        // that is the normal way out of the loop.
        if (socket < 0) {
            return;
        }
        Connection connection;
        connection.socket = socket;
        connections_.push_back(std::move(connection));
    }
}

// Returns true to be called again on the next poll and false to have the connection closed, which
// covers both a finished answer and a failure.
bool LoopbackHttpServer::serve(Connection& connection) {
    if (!connection.requestRead) {
        std::array<char, 16384> buffer{};
        bool peerClosed = false;
        while (true) {
            const ssize_t got = ::recv(connection.socket, buffer.data(), buffer.size(), 0);
            if (got > 0) {
                connection.input.append(buffer.data(), static_cast<std::size_t>(got));
                if (connection.input.size() > MAX_REQUEST_BYTES) {
                    return false;
                }
                continue;
            }
            if (got == 0) {
                // The client may have closed only its sending side, so a request that is already
                // whole is still answered.
                peerClosed = true;
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                return false;
            }
            break;
        }
        if (!readRequest(connection)) {
            // A client that went away before its request was whole is forgotten.
            return !peerClosed;
        }
    }
    if (!connection.answered) {
        // The request is already recorded at this point, so a test can see it waiting. The first
        // poll after the hold ends produces the answer.
        if (holding_) {
            return true;
        }
        const Response response = answer(requests_[connection.requestIndex]);
        connection.output = "HTTP/1.1 " + std::to_string(response.status) + " " +
                            reasonPhrase(response.status) +
                            "\r\nContent-Type: " + response.contentType +
                            "\r\nContent-Length: " + std::to_string(response.body.size()) +
                            "\r\nConnection: close\r\n";
        for (const std::string& header : response.headers) {
            connection.output += header + "\r\n";
        }
        connection.output += "\r\n" + response.body;
        // Set once the text is built, so the handler is not run again when sending takes several
        // rounds.
        connection.answered = true;
    }
    while (!connection.output.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test program.
        const ssize_t sent = ::send(connection.socket, connection.output.data(),
                                    connection.output.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            connection.output.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        // The socket's buffer is full. The unsent rest stays in output and goes out on a later
        // poll.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        return false;
    }
    return false;
}

// Parses from the start of the input on every call and changes the connection only when the whole
// request is there, so calling it on partial data is harmless.
bool LoopbackHttpServer::readRequest(Connection& connection) {
    const std::size_t headerEnd = connection.input.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        return false;
    }
    Request request;
    const std::string head = connection.input.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?x=1", split into path "/a" and query "x=1".
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    const std::string target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::size_t question = target.find('?');
    request.path = target.substr(0, question);
    request.query = question == std::string::npos ? "" : target.substr(question + 1);
    // lineEnd stands on the line break before the next header, hence the + 2. The last header has
    // no break after it, because head was cut there, so it takes the rest and ends the loop.
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(
            lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // Names are stored in lower case so that lookups ignore the client's spelling. A
            // repeated header keeps its last value.
            request.headers[lowerCase(line.substr(0, colon))] = value;
        }
        lineEnd = next;
    }
    // Without a Content-Length the body counts as empty, so a plain GET is complete at the blank
    // line.
    std::size_t length = 0;
    if (const auto it = request.headers.find("content-length"); it != request.headers.end()) {
        length = static_cast<std::size_t>(std::stoul(it->second));
    }
    // The 4 is the blank line marker. With the head ending at 60 and a length of 5, 69 bytes must
    // have arrived.
    if (connection.input.size() < headerEnd + 4 + length) {
        return false;
    }
    request.body = connection.input.substr(headerEnd + 4, length);
    connection.requestRead = true;
    // An index is kept rather than a pointer, because requests_ may move its elements as it grows.
    connection.requestIndex = requests_.size();
    requests_.push_back(std::move(request));
    return true;
}

// An unknown route gives a 404 whose body names the method and path, so a mistyped route shows in
// the client's output.
LoopbackHttpServer::Response LoopbackHttpServer::answer(const Request& request) const {
    if (const auto it = routes_.find(request.method + " " + request.path); it != routes_.end()) {
        return it->second(request);
    }
    return Response{404, "no route for " + request.method + " " + request.path,
                    "text/plain; charset=utf-8"};
}

}  // namespace inkvale::test

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ServiceRequest.h"

namespace inkvale::backend {

// The HTTP/1.1 transport of the service: one thread and one event loop (Boost.Asio and
// Boost.Beast), any number of connections side by side, keep-alive, a bound on every request
// and a timeout on every connection. A request whose header or body is over its bound, or that
// is not HTTP, is answered by the server itself (431, 413, 400) and its connection closed.
class HttpServer {
public:
    struct Limits {
        std::size_t maxBodyBytes = 0;
        std::size_t maxHeaderBytes = std::size_t{16} * 1024U;
        // A connection that sends nothing (or too slowly) for this long is closed.
        std::chrono::seconds idleTimeout{30};
        // Connections beyond this many are closed at once, with a log line.
        std::size_t maxConnections = 1024;
    };
    using Handler = std::function<ServiceResponse(const ServiceRequest&)>;
    // A request refused by the server before the handler saw it.
    using Refused =
        std::function<void(const ServiceRequest& request, int status, std::string_view reason)>;
    using Log = std::function<void(const std::string& line)>;

    // Binds HOST:PORT ("127.0.0.1:8730", "[::1]:8730", "localhost:0" for a free port).
    // BackendError naming the address when it is not one or cannot be bound.
    HttpServer(std::string_view listen, Handler handler, Refused refused, Log log, Limits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    HttpServer(HttpServer&&) = delete;
    HttpServer& operator=(HttpServer&&) = delete;

    // The address bound, "127.0.0.1:8730" (the port the system chose for port 0).
    [[nodiscard]] std::string boundAddress() const;

    // Serves until SIGINT or SIGTERM, then closes every connection and returns.
    void run();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace inkvale::backend

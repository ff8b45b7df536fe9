#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace inkvale::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests of the real client. It never blocks and
// has no thread of its own: the test polls it in the same loop that polls the client. Each
// connection carries one request and is closed after the answer.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        // The text after "?", empty when there is none.
        std::string query;
        std::map<std::string, std::string> headers;
        std::string body;
    };
    struct Response {
        long status = 200;
        std::string body;
        std::string contentType = "text/plain; charset=utf-8";
        // Further header lines, "Name: value" each.
        std::vector<std::string> headers = {};
    };
    using Handler = std::function<Response(const Request&)>;

    // Listens on `port`, or on a free one chosen by the system when 0.
    explicit LoopbackHttpServer(std::uint16_t port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer(LoopbackHttpServer&&) = delete;
    LoopbackHttpServer& operator=(LoopbackHttpServer&&) = delete;

    // Closes the listener and every connection: clients are refused until start().
    void stop();
    // Listens again on the same port.
    void start();
    [[nodiscard]] bool running() const { return listener_ >= 0; }

    // Accepts, reads and answers as far as it can without waiting.
    void poll();

    // Answers "METHOD path" (the path without its query) with this status and body.
    void route(const std::string& method, const std::string& path, long status, std::string body);
    void route(const std::string& method, const std::string& path, Handler handler);
    // While held, complete requests are recorded but not answered.
    void holdAnswers(bool hold) { holding_ = hold; }

    [[nodiscard]] std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>/".
    [[nodiscard]] std::string baseUrl() const;
    [[nodiscard]] const std::vector<Request>& requests() const { return requests_; }
    // Requests read in full and not yet answered.
    [[nodiscard]] int waitingAnswers() const;

private:
    struct Connection {
        int socket = -1;
        std::string input;
        std::string output;
        bool requestRead = false;
        bool answered = false;
        std::size_t requestIndex = 0;
    };

    void listen();
    // A socket bound to `port` (0: a free one, then kept in port_), not listening.
    int bindPort(std::uint16_t port);
    void acceptAll();
    // False when the connection is over and can be closed.
    bool serve(Connection& connection);
    bool readRequest(Connection& connection);
    [[nodiscard]] Response answer(const Request& request) const;

    std::uint16_t port_;
    int listener_ = -1;
    int reserved_ = -1;
    bool holding_ = false;
    std::vector<Connection> connections_;
    std::map<std::string, Handler> routes_;
    std::vector<Request> requests_;
};

}  // namespace inkvale::test

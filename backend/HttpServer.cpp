#include "HttpServer.h"

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <map>
#include <optional>
#include <utility>

#include "BackendError.h"

namespace inkvale::backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

tcp::endpoint endpointOf(std::string_view listen) {
    const std::size_t colon = listen.rfind(':');
    if (colon == std::string_view::npos) {
        throw BackendError("The listen address \"" + std::string(listen) + "\" is not HOST:PORT");
    }
    std::string host(listen.substr(0, colon));
    const std::string port(listen.substr(colon + 1));
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (host == "localhost") {
        host = "127.0.0.1";
    }
    unsigned number = 0;
    std::size_t used = 0;
    try {
        number = static_cast<unsigned>(std::stoul(port, &used));
    } catch (const std::exception&) {
        used = 0;
    }
    if (port.empty() || used != port.size() || number > 65535) {
        throw BackendError("The listen address \"" + std::string(listen) +
                           "\" has no port from 0 to 65535");
    }
    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(host, error);
    if (error) {
        throw BackendError("The listen address \"" + std::string(listen) +
                           "\" has no numeric IPv4 or IPv6 host (or localhost)");
    }
    return {address, static_cast<unsigned short>(number)};
}

std::string shownEndpoint(const tcp::endpoint& endpoint) {
    const asio::ip::address address = endpoint.address();
    const std::string host =
        address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return host + ":" + std::to_string(endpoint.port());
}

}  // namespace

class HttpServer::Impl {
public:
    Impl(const tcp::endpoint& endpoint, Handler handler, Refused refused, Log log, Limits limits)
        : acceptor_(context_),
          signals_(context_, SIGINT, SIGTERM),
          handler_(std::move(handler)),
          refused_(std::move(refused)),
          log_(std::move(log)),
          limits_(limits) {
        boost::system::error_code error;
        acceptor_.open(endpoint.protocol(), error);
        if (!error) {
            acceptor_.set_option(asio::socket_base::reuse_address(true), error);
        }
        if (!error) {
            acceptor_.bind(endpoint, error);
        }
        if (!error) {
            acceptor_.listen(asio::socket_base::max_listen_connections, error);
        }
        if (error) {
            throw BackendError("Can't listen on " + shownEndpoint(endpoint) + ": " +
                               error.message());
        }
    }

    [[nodiscard]] std::string boundAddress() const {
        return shownEndpoint(acceptor_.local_endpoint());
    }

    void run() {
        signals_.async_wait([this](const boost::system::error_code&, int) { stop(); });
        accept();
        context_.run();
    }

private:
    // One client connection: reads a request, hands it to the handler, writes the answer, and
    // reads the next while the client keeps the connection alive. The server owns it; it asks
    // to be removed only when none of its operations is pending.
    class Session {
    public:
        Session(Impl& server, std::uint64_t id, tcp::socket socket)
            : server_(server), id_(id), stream_(std::move(socket)) {
            boost::system::error_code error;
            const tcp::endpoint remote = stream_.socket().remote_endpoint(error);
            peer_ = error ? "an unknown client" : shownEndpoint(remote);
        }

        void read() {
            parser_.emplace();
            parser_->body_limit(server_.limits_.maxBodyBytes);
            parser_->header_limit(static_cast<std::uint32_t>(server_.limits_.maxHeaderBytes));
            stream_.expires_after(server_.limits_.idleTimeout);
            http::async_read_header(
                stream_, buffer_, *parser_,
                [this](const boost::system::error_code& error, std::size_t) { onHeader(error); });
        }

    private:
        // Bytes of a refused request's remaining body read and dropped before the connection
        // closes, so the client reads the refusal instead of a reset connection.
        static constexpr std::size_t MAX_DRAIN_BYTES = std::size_t{64} * 1024U * 1024U;
        static constexpr std::chrono::seconds DRAIN_TIME{5};

        void onHeader(const boost::system::error_code& error) {
            if (error) {
                onRead(error);
                return;
            }
            // A client that sends a large body may wait for leave first (curl does, for a
            // second, above 1 MB).
            if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
                continue_.emplace(http::status::continue_, parser_->get().version());
                http::async_write(stream_, *continue_,
                                  [this](const boost::system::error_code& written, std::size_t) {
                                      if (written) {
                                          close();
                                      } else {
                                          readBody();
                                      }
                                  });
                return;
            }
            readBody();
        }

        void readBody() {
            http::async_read(
                stream_, buffer_, *parser_,
                [this](const boost::system::error_code& error, std::size_t) { onRead(error); });
        }

        void onRead(const boost::system::error_code& error) {
            if (error == http::error::end_of_stream || error == beast::error::timeout ||
                error == asio::error::operation_aborted) {
                close();
                return;
            }
            if (error) {
                refuse(error);
                return;
            }
            http::request<http::string_body>& message = parser_->get();
            ServiceRequest request{std::string(message.method_string()),
                                   std::string(message.target()), std::move(message.body()), peer_};
            const ServiceResponse answer = server_.handler_(request);
            respond(answer, message.version(), message.keep_alive());
        }

        // A request the parser would not take: too large, or not HTTP. Network failures (a
        // client gone) close quietly.
        void refuse(const boost::system::error_code& error) {
            if (error.category() != http::make_error_code(http::error::body_limit).category()) {
                close();
                return;
            }
            int status = 400;
            std::string reason = "not an HTTP request: " + error.message();
            if (error == http::error::body_limit) {
                status = 413;
                reason = "the body is larger than " + std::to_string(server_.limits_.maxBodyBytes) +
                         " bytes";
            } else if (error == http::error::header_limit) {
                status = 431;
                reason = "the header is larger than " +
                         std::to_string(server_.limits_.maxHeaderBytes) + " bytes";
            }
            ServiceRequest request;
            request.peer = peer_;
            // The request line is read before the header fields whose bound failed.
            if (parser_ && !parser_->get().method_string().empty()) {
                request.method = std::string(parser_->get().method_string());
                request.target = std::string(parser_->get().target());
            } else {
                request.method = "?";
                request.target = "?";
            }
            server_.refused_(request, status, reason);
            ServiceResponse answer;
            answer.status = status;
            answer.body = reason;
            respond(answer, 11, false);
        }

        void respond(const ServiceResponse& answer, unsigned version, bool keepAlive) {
            response_ = {};
            response_.version(version);
            response_.result(static_cast<unsigned>(answer.status));
            response_.set(http::field::content_type, answer.contentType);
            if (!answer.allow.empty()) {
                response_.set(http::field::allow, answer.allow);
            }
            response_.keep_alive(keepAlive);
            response_.body() = answer.body;
            response_.prepare_payload();
            stream_.expires_after(server_.limits_.idleTimeout);
            http::async_write(
                stream_, response_,
                [this, keepAlive](const boost::system::error_code& error, std::size_t) {
                    if (error) {
                        close();
                    } else if (!keepAlive) {
                        boost::system::error_code ignored;
                        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                        stream_.expires_after(DRAIN_TIME);
                        drain();
                    } else {
                        read();
                    }
                });
        }

        // Reads what the client still sends until it closes, the bound or the drain time.
        void drain() {
            stream_.async_read_some(
                asio::buffer(drainBuffer_),
                [this](const boost::system::error_code& error, std::size_t bytes) {
                    drained_ += bytes;
                    if (error || drained_ > MAX_DRAIN_BYTES) {
                        close();
                    } else {
                        drain();
                    }
                });
        }

        void close() {
            boost::system::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            stream_.close();
            server_.remove(id_);
        }

        Impl& server_;
        std::uint64_t id_;
        std::string peer_;
        beast::tcp_stream stream_;
        beast::flat_buffer buffer_;
        std::optional<http::request_parser<http::string_body>> parser_;
        http::response<http::string_body> response_;
        std::optional<http::response<http::empty_body>> continue_;
        std::array<char, 16384> drainBuffer_{};
        std::size_t drained_ = 0;
    };

    void accept() {
        acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) {
                return;
            }
            if (!error) {
                if (sessions_.size() >= limits_.maxConnections) {
                    log_("refused a connection: " + std::to_string(sessions_.size()) +
                         " are open, the most this backend keeps");
                } else {
                    const std::uint64_t id = ++lastId_;
                    auto session = std::make_unique<Session>(*this, id, std::move(socket));
                    Session& started = *session;
                    sessions_.emplace(id, std::move(session));
                    started.read();
                }
            } else {
                log_("accepting a connection failed: " + error.message());
            }
            accept();
        });
    }

    // Deferred to after the session's own handler has returned.
    void remove(std::uint64_t id) {
        asio::post(context_, [this, id] { sessions_.erase(id); });
    }

    void stop() {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        context_.stop();
    }

    // Declared first: destroyed last, after every session and socket that uses it.
    asio::io_context context_{1};
    tcp::acceptor acceptor_;
    asio::signal_set signals_;
    Handler handler_;
    Refused refused_;
    Log log_;
    Limits limits_;
    std::map<std::uint64_t, std::unique_ptr<Session>> sessions_;
    std::uint64_t lastId_ = 0;
};

HttpServer::HttpServer(std::string_view listen, Handler handler, Refused refused, Log log,
                       Limits limits)
    : impl_(std::make_unique<Impl>(endpointOf(listen), std::move(handler), std::move(refused),
                                   std::move(log), limits)) {}

HttpServer::~HttpServer() = default;

std::string HttpServer::boundAddress() const {
    return impl_->boundAddress();
}

void HttpServer::run() {
    impl_->run();
}

}  // namespace inkvale::backend
